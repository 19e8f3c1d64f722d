#include "core/api/answer_stream.h"

#include "core/api/http_status.h"
#include "core/api/request_transfer.h"
#include "core/api/utf8_stream_decoder.h"

#include <QCoroNetworkReply>

namespace ondrila {

AnswerStream::AnswerStream(std::shared_ptr<Channel<QString>> pieces, std::stop_source producer)
    : pieces_(std::move(pieces))
    , producer_(std::move(producer))
{
}

AnswerStream::~AnswerStream()
{
    producer_.request_stop();
}

QCoro::Task<void> readAnswerText(RequestTransfer& transfer, Channel<QString>& pieces)
{
    QNetworkReply* reply = transfer.reply();
    UTF8StreamDecoder decoder;
    QByteArray errorBody;
    // Until the status is known, bytes count as error body.
    auto take = [&] {
        const QByteArray bytes = reply->readAll();
        if (!isSuccessStatus(transfer.status())) {
            errorBody += bytes;
            return;
        }
        if (const QString text = decoder.push(bytes); !text.isEmpty())
            pieces.send(text);
    };
    const QMetaObject::Connection connection =
        QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    co_await reply;
    QObject::disconnect(connection);
    take();

    const int status = transfer.status();
    if (status != 0 && !isSuccessStatus(status)) {
        throw APIError::fromStatus(status, APIErrorBody::decode(errorBody),
                                   transfer.header("Retry-After"));
    }
    if (reply->error() != QNetworkReply::NoError)
        throw transfer.failure(); // the tail of an unfinished character is dropped
    if (const QString tail = decoder.finish(); !tail.isEmpty())
        pieces.send(tail);
}

} // namespace ondrila
