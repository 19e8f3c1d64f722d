#include "core/session/ask_action.h"

#include "core/stores/action_limits.h"

using namespace Qt::StringLiterals;

namespace ondrila {

TranscribeConfig AskAction::config(const QStringList& languages)
{
    return {16000, 1, languages, TranscribeConfig::Purpose::instruction, false};
}

AskAction::Question AskAction::question(const QString& question, const std::optional<QString>& context)
{
    const QString trimmed = question.trimmed();
    if (trimmed.isEmpty())
        throw APIError::badRequest(u"Ask a question first."_s);
    std::optional<QString> sent;
    if (context && !context->trimmed().isEmpty())
        sent = ActionLimits::prefix(*context, ActionLimits::maxSelectionUTF16);
    return {ActionLimits::prefix(trimmed, ActionLimits::maxQuestionUTF16), sent};
}

AskAction::AskAction(OndrilaAPI& api, Transcriber transcriber)
    : m_api(api)
    , m_transcriber(std::move(transcriber))
{
}

QCoro::Task<QString> AskAction::transcribeQuestion(std::shared_ptr<Channel<QByteArray>> audio, QStringList languages,
                                                   std::stop_token stop)
{
    const TranscribeResponse response = co_await m_transcriber.transcribe(std::move(audio), config(languages),
                                                                          std::move(stop));
    const QString text = response.text.trimmed();
    if (text.isEmpty())
        throw APIError::badRequest(u"Didn't catch a question."_s);
    co_return text;
}

AnswerStream AskAction::ask(const QString& question, const std::optional<QString>& context)
{
    Question sent;
    try {
        sent = AskAction::question(question, context);
    } catch (const APIError&) {
        auto pieces = Channel<QString>::create();
        pieces->finish(std::current_exception());
        return AnswerStream(std::move(pieces), std::stop_source());
    }
    return m_api.ask(sent.question, sent.context);
}

} // namespace ondrila
