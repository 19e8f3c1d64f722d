#pragma once

#include "core/session/transcriber.h"

#include <QStringList>

namespace ondrila {

// Transcribes a Dictate recording into the text to insert.
class DictateAction {
public:
    struct Result {
        QString text; // the clean text when the server sent one (even empty), else the trimmed text
        QString verbatim; // the server's text as it came
        qint64 words = 0;
        qint64 audioMs = 0;

        friend bool operator==(const Result&, const Result&) = default;
    };

    static TranscribeConfig config(const QStringList& languages, bool raw);
    static Result result(const TranscribeResponse& response);

    explicit DictateAction(Transcriber transcriber);

    QCoro::Task<Result> run(std::shared_ptr<Channel<QByteArray>> audio, QStringList languages, bool raw,
                            std::stop_token stop = {});

private:
    Transcriber m_transcriber;
};

} // namespace ondrila
