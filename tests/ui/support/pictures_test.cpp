#include "tests/ui/support/pictures.h"

#include <QImage>
#include <QResizeEvent>
#include <QShowEvent>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// Builds its one child once it is shown, or laid out while shown, as a list that builds only the
// rows in view does.
class BuiltWhenShown : public QWidget {
public:
    static constexpr QColor childColor {255, 0, 0};

    QSize sizeHint() const override { return {40, 40}; }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        build();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        build();
    }

private:
    void build()
    {
        if (!isVisible() || m_child)
            return;
        m_child = new QWidget(this);
        QPalette palette = m_child->palette();
        palette.setColor(QPalette::Window, childColor);
        m_child->setPalette(palette);
        m_child->setAutoFillBackground(true);
        m_child->setGeometry(rect());
        m_child->show();
    }

    QWidget* m_child = nullptr;
};

TEST(PicturesTest, WidgetsBuiltOnScreenShowInEveryVariant)
{
    const std::vector<QString> written =
        test::writePictures({QStringLiteral("support/built-when-shown"), [] { return new BuiltWhenShown; }});
    ASSERT_EQ(written.size(), 3u);
    for (const QString& path : written)
        EXPECT_EQ(test::pixelAt(QImage(path)), BuiltWhenShown::childColor) << path.toStdString();
}

} // namespace
} // namespace ondrila
