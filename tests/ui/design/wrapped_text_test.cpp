#include "ui/design/wrapped_text.h"

#include "tests/ui/support/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

QImage drawn(const QFont& font, QSize size, const std::function<void(QPainter&, const QRect&)>& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter, QRect(QPoint(0, 0), size));
    return image;
}

// In every font and size, the lines land where drawText puts them, and the text measured at its
// width is as high as drawText needs: drawn at that height, no line is lost.
TEST(WrappedTextTest, DrawsAsDrawTextAndMeasuresWhatItDrawsInEachFont)
{
    const QString text = u"A long entry that wraps onto many lines: it goes on about the launch, the review, the "
                         "screenshots, the announcement and the help pages, then the plan for the week after, "
                         "who sends what to whom, and what is left to do before Friday."_s;
    const int width = 240;
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    for (const QString& family : test::sansSerifFonts()) {
        for (int pixelSize = 9; pixelSize <= 24; ++pixelSize) {
            SCOPED_TRACE(family.toStdString() + " " + std::to_string(pixelSize) + " px");
            const QFont font = test::fontOf(family, pixelSize);
            ASSERT_EQ(QFontInfo(font).family(), family) << "not installed";
            const int height = QFontMetrics(font).boundingRect(QRect(0, 0, width, 10'000), flags, text).height();
            std::vector<QSizeF> sizes(1, QSizeF(0, 0));
            const WrappedText wrapped(text, font, width, {qreal(width)}, &sizes);
            EXPECT_GE(int(std::ceil(sizes[0].height())), height);
            const QSize size(width, height);
            EXPECT_EQ(drawn(font, size, [&](QPainter& painter, const QRect& rect) { wrapped.draw(painter, rect); }),
                      drawn(font, size, [&](QPainter& painter, const QRect& rect) {
                          painter.drawText(rect, flags, text);
                      }));
        }
    }
}

} // namespace
} // namespace ondrila
