#include "core/api/utf8_stream_decoder.h"

#include <algorithm>
#include <utility>

namespace ondrila {
namespace {

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
qsizetype sequenceLength(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80)
        return 1;
    if ((value & 0xE0) == 0xC0)
        return 2;
    if ((value & 0xF0) == 0xE0)
        return 3;
    if ((value & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// The range the second byte of a sequence must lie in, by its lead byte.
std::pair<unsigned char, unsigned char> secondByteRange(unsigned char lead)
{
    switch (lead) {
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

// Decodes UTF-8, replacing each maximal ill-formed subpart with one U+FFFD: a sequence cut
// short by the end of the bytes gives a single replacement character.
QString decodeReplacing(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text.append(QChar(char16_t(lead)));
            ++i;
            continue;
        }
        const qsizetype length = (lead >= 0xC2 && lead <= 0xF4) ? sequenceLength(bytes[i]) : 0;
        if (length == 0) {
            text.append(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        char32_t codePoint = lead & (0xFF >> (length + 1));
        qsizetype taken = 1;
        for (; taken < length && i + taken < bytes.size(); ++taken) {
            const auto byte = static_cast<unsigned char>(bytes[i + taken]);
            const auto [low, high] = taken == 1 ? secondByteRange(lead)
                                                : std::pair<unsigned char, unsigned char>{0x80, 0xBF};
            if (byte < low || byte > high)
                break;
            codePoint = (codePoint << 6) | (byte & 0x3F);
        }
        if (taken < length)
            text.append(QChar::ReplacementCharacter);
        else
            text.append(QString::fromUcs4(&codePoint, 1));
        i += taken;
    }
    return text;
}

} // namespace

qsizetype UTF8StreamDecoder::completePrefixLength(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    const qsizetype lowest = std::max<qsizetype>(0, n - 4);
    qsizetype p = n - 1;
    while (p >= lowest && isContinuation(bytes[p]))
        --p;
    if (p < lowest)
        return n; // only continuation bytes in view, or nothing at all
    const qsizetype length = sequenceLength(bytes[p]);
    if (length == 0 || n - p >= length)
        return n;
    return p;
}

QString UTF8StreamDecoder::push(QByteArrayView bytes)
{
    pending_.append(bytes);
    const qsizetype complete = completePrefixLength(pending_);
    if (complete == 0)
        return {};
    QString text = decodeReplacing(QByteArrayView(pending_).first(complete));
    pending_.remove(0, complete);
    return text;
}

QString UTF8StreamDecoder::finish()
{
    QString text = decodeReplacing(pending_);
    pending_.clear();
    return text;
}

} // namespace ondrila
