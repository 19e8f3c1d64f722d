#include "core/session/dictate_action.h"

namespace ondrila {

TranscribeConfig DictateAction::config(const QStringList& languages, bool raw)
{
    return {16000, 1, languages, TranscribeConfig::Purpose::dictate, raw};
}

DictateAction::Result DictateAction::result(const TranscribeResponse& response)
{
    return {response.cleanText.value_or(response.text).trimmed(), response.text, response.words, response.audioMs};
}

DictateAction::DictateAction(Transcriber transcriber)
    : m_transcriber(std::move(transcriber))
{
}

QCoro::Task<DictateAction::Result> DictateAction::run(std::shared_ptr<Channel<QByteArray>> audio,
                                                      QStringList languages, bool raw, std::stop_token stop)
{
    const TranscribeResponse response = co_await m_transcriber.transcribe(std::move(audio), config(languages, raw),
                                                                          std::move(stop));
    Result transcribed = result(response);
    co_return transcribed;
}

} // namespace ondrila
