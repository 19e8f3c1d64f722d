#pragma once

#include "devserver/http_head.h"

#include <QByteArray>

namespace ondrila {

// Reads one request body as it arrives: a Content-Length body, or a chunked one.
class HttpBodyReader {
public:
    // A reader for the body that follows `head`; failed() at once when its length is unreadable.
    explicit HttpBodyReader(const HttpHead& head);

    struct Step {
        QByteArray data;         // body bytes decoded from the input
        qsizetype consumed = 0;  // input bytes used, framing included
    };

    // Decodes from the front of `input` as far as it goes; what is left belongs to a later step
    // or, once done(), to the next request.
    Step read(QByteArrayView input);

    bool done() const { return m_phase == Phase::Done; }
    bool failed() const { return m_phase == Phase::Failed; }

private:
    enum class Phase { Length, ChunkSize, ChunkData, ChunkEnd, Trailer, Done, Failed };

    Phase m_phase = Phase::Length;
    qint64 m_remaining = 0;
};

} // namespace ondrila
