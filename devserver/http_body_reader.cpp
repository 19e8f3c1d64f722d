#include "devserver/http_body_reader.h"

#include <algorithm>

namespace ondrila {

HttpBodyReader::HttpBodyReader(const HttpHead& head)
{
    if (head.chunked()) {
        m_phase = Phase::ChunkSize;
        return;
    }
    const std::optional<qint64> length = head.contentLength();
    if (!length)
        m_phase = Phase::Failed;
    else
        m_remaining = *length;
    if (m_phase == Phase::Length && m_remaining == 0)
        m_phase = Phase::Done;
}

HttpBodyReader::Step HttpBodyReader::read(QByteArrayView input)
{
    Step step;
    auto takeLine = [&]() -> std::optional<QByteArrayView> {
        const QByteArrayView rest = input.sliced(step.consumed);
        const qsizetype end = rest.indexOf(QByteArrayView("\r\n"));
        if (end < 0)
            return std::nullopt;
        step.consumed += end + 2;
        return rest.first(end);
    };
    auto takeData = [&] {
        const qint64 count = std::min<qint64>(m_remaining, input.size() - step.consumed);
        step.data += input.sliced(step.consumed, count);
        step.consumed += count;
        m_remaining -= count;
    };

    while (step.consumed < input.size()) {
        switch (m_phase) {
        case Phase::Length:
            takeData();
            if (m_remaining == 0)
                m_phase = Phase::Done;
            break;
        case Phase::ChunkSize: {
            const std::optional<QByteArrayView> line = takeLine();
            if (!line)
                return step;
            QByteArrayView size = *line;
            if (const qsizetype extension = size.indexOf(';'); extension >= 0)
                size = size.first(extension); // chunk extensions are ignored
            bool ok = false;
            m_remaining = size.trimmed().toLongLong(&ok, 16);
            if (!ok || m_remaining < 0) {
                m_phase = Phase::Failed;
                return step;
            }
            m_phase = m_remaining == 0 ? Phase::Trailer : Phase::ChunkData;
            break;
        }
        case Phase::ChunkData:
            takeData();
            if (m_remaining == 0)
                m_phase = Phase::ChunkEnd;
            break;
        case Phase::ChunkEnd: {
            const std::optional<QByteArrayView> line = takeLine();
            if (!line)
                return step;
            m_phase = line->isEmpty() ? Phase::ChunkSize : Phase::Failed;
            break;
        }
        case Phase::Trailer: {
            const std::optional<QByteArrayView> line = takeLine();
            if (!line)
                return step;
            if (line->isEmpty())
                m_phase = Phase::Done;
            break;
        }
        case Phase::Done:
        case Phase::Failed:
            return step;
        }
    }
    return step;
}

} // namespace ondrila
