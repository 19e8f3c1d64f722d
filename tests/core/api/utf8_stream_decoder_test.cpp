#include "core/api/utf8_stream_decoder.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The pieces a decoder hands on for the given seams, then its tail.
QStringList decode(const QList<QByteArray>& chunks)
{
    UTF8StreamDecoder decoder;
    QStringList pieces;
    for (const QByteArray& chunk : chunks)
        pieces.append(decoder.push(chunk));
    pieces.append(decoder.finish());
    return pieces;
}

TEST(UTF8StreamDecoderTest, NeverCutsACharacterAtASeam)
{
    const QByteArray grin = "\xF0\x9F\x98\x80"; // U+1F600, four bytes
    const QString grinText = QString::fromUtf8(grin);
    struct Row {
        const char* name;
        QList<QByteArray> chunks;
        QStringList pieces;
    };
    const std::vector<Row> rows = {
        {"two-byte split", {"\xC3", "\xA9"}, {QString(), u"é"_s, QString()}},
        {"four-byte 1+3", {grin.first(1), grin.sliced(1)}, {QString(), grinText, QString()}},
        {"four-byte 3+1", {grin.first(3), grin.sliced(3)}, {QString(), grinText, QString()}},
        {"text then split", {"ab" + grin.first(2), grin.sliced(2) + "c"},
         {u"ab"_s, grinText + u"c"_s, QString()}},
        {"body ends inside a character", {"ok" + grin.first(3)}, {u"ok"_s, u"\uFFFD"_s}},
        {"five continuation bytes", {"\x80\x80\x80\x80\x80"}, {QString(5, QChar(0xFFFD)), QString()}},
        {"lead byte F8 holds nothing", {"a\xF8"}, {u"a\uFFFD"_s, QString()}},
        {"each ill-formed part is one replacement", {"a\xE2\x82" "b\xC0\x80" "\xED\xA0\x80"},
         {u"a\uFFFDb"_s + QString(5, QChar(0xFFFD)), QString()}},
        {"empty body", {}, {QString()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode(row.chunks), row.pieces);
    }
}

TEST(UTF8StreamDecoderTest, CompletePrefixLength)
{
    const std::vector<std::pair<QByteArray, qsizetype>> rows = {
        {"", 0},           {"abc", 3},          {"a\xC3", 1},           {"\xE2\x82", 0},
        {"\xE2\x82\xAC", 3}, {"x\xF0\x9F\x98", 1}, {"\xBF\xBF\xBF\xBF", 4}, {"\xFF", 1},
    };
    for (const auto& [bytes, expected] : rows) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(UTF8StreamDecoder::completePrefixLength(bytes), expected);
    }
}

} // namespace
} // namespace ondrila
