#pragma once

#include "core/api/answer_stream.h"
#include "core/session/transcriber.h"

#include <QStringList>

namespace ondrila {

// A spoken question and the server's answer to it, with an optional context.
class AskAction {
public:
    // What is sent: the trimmed question cut to 2,000 and the context cut to 20,000 UTF-16 units
    // on whole characters; a blank context is none, any other is sent untrimmed.
    struct Question {
        QString question;
        std::optional<QString> context;

        friend bool operator==(const Question&, const Question&) = default;
    };

    static TranscribeConfig config(const QStringList& languages);
    // Throws APIError::badRequest "Ask a question first." for a blank question.
    static Question question(const QString& question, const std::optional<QString>& context);

    AskAction(OndrilaAPI& api, Transcriber transcriber);

    // The trimmed transcript; throws APIError::badRequest "Didn't catch a question." when blank.
    QCoro::Task<QString> transcribeQuestion(std::shared_ptr<Channel<QByteArray>> audio, QStringList languages,
                                            std::stop_token stop = {});
    // The answer's pieces; the request starts at once. A blank question ends the stream with
    // the error of question().
    AnswerStream ask(const QString& question, const std::optional<QString>& context);

private:
    OndrilaAPI& m_api;
    Transcriber m_transcriber;
};

} // namespace ondrila
