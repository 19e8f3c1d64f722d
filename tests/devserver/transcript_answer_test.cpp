#include "devserver/transcript_answer.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(TranscriptAnswerTest, RecognitionAskReadsTheFirstLanguageAndRaw)
{
    struct Row {
        QString query;
        RecognitionAsk ask;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("language=en,de&raw=0"), {.english = true, .firstLanguage = QStringLiteral("en"), .raw = false}},
        {QStringLiteral("language=de,en&raw=1"), {.english = false, .firstLanguage = QStringLiteral("de"), .raw = true}},
        {QStringLiteral("language=&raw=1"), {.english = true, .firstLanguage = QString(), .raw = true}},
        {QStringLiteral("raw=true"), {.english = true, .firstLanguage = QString(), .raw = false}},
        {QStringLiteral("language=EN-us"), {.english = true, .firstLanguage = QStringLiteral("EN-us"), .raw = false}},
        {QStringLiteral("language=en_GB,fr"), {.english = true, .firstLanguage = QStringLiteral("en_GB"), .raw = false}},
        {QStringLiteral("language=eng"), {.english = false, .firstLanguage = QStringLiteral("eng"), .raw = false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query.toStdString());
        EXPECT_EQ(recognitionAsk(QUrlQuery(row.query)), row.ask);
    }
}

TEST(TranscriptAnswerTest, CleanTextIsCapitalisedAndEndsWithAFullStopUnlessRaw)
{
    struct Row {
        QString hypothesis;
        bool raw;
        QString text;
        QString cleanText;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("go forward ten meters"), false, QStringLiteral("go forward ten meters"),
         QStringLiteral("Go forward ten meters.")},
        {QStringLiteral("go forward ten meters"), true, QStringLiteral("go forward ten meters"),
         QStringLiteral("go forward ten meters")},
        {QStringLiteral("  i  "), false, QStringLiteral("i"), QStringLiteral("I.")},
        {QString(), false, QString(), QString()},
        {QString(), true, QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hypothesis.toStdString() + (row.raw ? " raw" : ""));
        EXPECT_EQ(recognisedAnswer(row.hypothesis, row.raw),
                  (TranscriptAnswer{.status = 0, .text = row.text, .cleanText = row.cleanText}));
    }
}

} // namespace
} // namespace ondrila
