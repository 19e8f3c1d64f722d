#include "app/pages/history_row_estimate.h"

#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(HistoryRowEstimateTest, LinesFromTheTextsLengthUpToTheCollapsedRows)
{
    const QFontMetrics metrics {QFont()};
    const int perLine = 40;
    // A row of n lines is 100 + n pixels high.
    const HistoryRowEstimate estimate = HistoryRowEstimate::measure(
        [](const QString& text) { return 100 + int(text.count(u'\n')) + 1; }, perLine * metrics.averageCharWidth(),
        metrics);
    const struct {
        QString text;
        int lines;
    } cases[] = {
        {QString(), 1},
        {QString(perLine, u'a'), 1},
        {QString(perLine + 1, u'a'), 2},
        {QString(10 * perLine, u'a'), 3},
        {u"a\nb"_s, 2},
        {u"a\n\n\n\nb"_s, 3},
        {QString(perLine + 1, u'a') + u"\nb"_s, 3},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(estimate.height(text), 100 + lines) << text.toStdString();
}

} // namespace
} // namespace ondrila
