#include "devserver/http_body_reader.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

HttpHead headWith(const QByteArray& name, const QByteArray& value)
{
    HttpHead head;
    head.fields.append({name, value});
    return head;
}

// Feeds `input` split at `cut` the way a socket buffer would: what is not consumed stays in front.
std::pair<QByteArray, QByteArray> readInTwo(HttpBodyReader& reader, const QByteArray& input, qsizetype cut)
{
    QByteArray buffer = input.first(cut);
    QByteArray data;
    HttpBodyReader::Step step = reader.read(buffer);
    data += step.data;
    buffer.remove(0, step.consumed);
    buffer += input.sliced(cut);
    step = reader.read(buffer);
    data += step.data;
    buffer.remove(0, step.consumed);
    return {data, buffer};
}

TEST(HttpBodyReaderTest, ChunkedBodyDecodesWhereverTheInputIsCut)
{
    const QByteArray next = "GET /next HTTP/1.1\r\n\r\n";
    const QByteArray input = "5\r\nhello\r\n1;ext=1\r\n \r\nA\r\n0123456789\r\n0\r\nTrailer: x\r\n\r\n" + next;
    for (qsizetype cut = 0; cut <= input.size(); ++cut) {
        SCOPED_TRACE(cut);
        HttpBodyReader reader(headWith("Transfer-Encoding", "chunked"));
        const auto [data, rest] = readInTwo(reader, input, cut);
        EXPECT_EQ(data, "hello 0123456789");
        EXPECT_TRUE(reader.done());
        EXPECT_EQ(rest, next) << "the next request is left alone";
    }
}

TEST(HttpBodyReaderTest, LengthBodyStopsAtItsLength)
{
    HttpBodyReader reader(headWith("content-length", "4"));
    const auto [data, rest] = readInTwo(reader, "abcdGET", 2);
    EXPECT_EQ(data, "abcd");
    EXPECT_TRUE(reader.done());
    EXPECT_EQ(rest, "GET");
}

TEST(HttpBodyReaderTest, NoLengthIsAnEmptyBody)
{
    EXPECT_TRUE(HttpBodyReader(HttpHead()).done());
}

TEST(HttpBodyReaderTest, BrokenFramingFails)
{
    struct Row {
        HttpHead head;
        QByteArray input;
    };
    const std::vector<Row> rows = {
        {headWith("Content-Length", "-1"), {}},
        {headWith("Content-Length", "ten"), {}},
        {headWith("Transfer-Encoding", "chunked"), "xyz\r\n"},
        {headWith("Transfer-Encoding", "chunked"), "2\r\nabc\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input.toStdString());
        HttpBodyReader reader(row.head);
        reader.read(row.input);
        EXPECT_TRUE(reader.failed());
    }
}

} // namespace
} // namespace ondrila
