#include "ui/design/display_title.h"

#include "ui/design/accessible_role.h"
#include "ui/design/eyebrow.h"
#include "ui/design/text_style.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ondrila {

namespace {

qreal widestLine(const QTextLayout& layout)
{
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    return widest;
}

} // namespace

DisplayTitleText::DisplayTitleText(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleRole(*this, QAccessible::Heading);
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void DisplayTitleText::setTitle(const QString& text, qsizetype leadLength, qreal size)
{
    m_text = text;
    m_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_leadLength = leadLength;
    m_size = size;
    setAccessibleName(text);
    updateGeometry();
    update();
}

QFont DisplayTitleText::titleFont() const
{
    QFont titleFont = font();
    titleFont.setPixelSize(std::max(1, int(std::lround(m_size))));
    titleFont.setWeight(QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, DisplayTitle::tracking(m_size));
    return titleFont;
}

qreal DisplayTitleText::layOut(QTextLayout& layout, qreal width, QTextOption::WrapMode wrap) const
{
    layout.setText(m_text);
    layout.setFont(titleFont());
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    qreal bottom = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        bottom = y + line.height();
        y = bottom + DisplayTitle::lineSpacing(m_size);
    }
    layout.endLayout();
    return bottom;
}

int DisplayTitleText::lineCount(int width) const
{
    QTextLayout layout;
    layOut(layout, width);
    return layout.lineCount();
}

int DisplayTitleText::heightForWidth(int width) const
{
    QTextLayout layout;
    return int(std::ceil(layOut(layout, width)));
}

QSize DisplayTitleText::sizeHint() const
{
    // The whole title on one line.
    QTextLayout layout;
    const qreal height = layOut(layout, QWIDGETSIZE_MAX);
    return QSize(int(std::ceil(widestLine(layout))), int(std::ceil(height)));
}

QSize DisplayTitleText::minimumSizeHint() const
{
    // Narrow enough for the longest word; layouts ask heightForWidth for the height.
    QTextLayout layout;
    layOut(layout, 1, QTextOption::WordWrap);
    return QSize(int(std::ceil(widestLine(layout))), sizeHint().height());
}

void DisplayTitleText::paintEvent(QPaintEvent*)
{
    QTextLayout layout;
    layOut(layout, width());
    QTextLayout::FormatRange tail;
    tail.start = int(m_leadLength);
    tail.length = int(m_text.size() - m_leadLength);
    tail.format.setForeground(foreground(palette(), ForegroundStyle::tertiary));

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(foreground(palette(), ForegroundStyle::primary));
    layout.draw(&painter, QPointF(), tail.length > 0 ? QList {tail} : QList<QTextLayout::FormatRange> {});
}

void DisplayTitleText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
}

QString DisplayTitle::titleText(const QString& lead, const std::optional<QString>& tail)
{
    return tail ? lead + QLatin1Char(' ') + *tail : lead;
}

DisplayTitle::DisplayTitle(Data data, QWidget* parent)
    : QWidget(parent)
    , m_title(new DisplayTitleText(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(eyebrowSpacing);
    column->addWidget(m_title);
    setData(std::move(data));
}

void DisplayTitle::setData(Data data)
{
    m_data = std::move(data);
    if (m_data.eyebrow) {
        if (!m_eyebrow) {
            m_eyebrow = new Eyebrow({*m_data.eyebrow, m_data.eyebrowTint}, this);
            static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_eyebrow, 0, Qt::AlignLeft);
        } else {
            m_eyebrow->setData({*m_data.eyebrow, m_data.eyebrowTint});
        }
    } else if (m_eyebrow) {
        delete m_eyebrow;
        m_eyebrow = nullptr;
    }
    m_title->setTitle(titleText(m_data.lead, m_data.tail), m_data.lead.size(), m_data.size);
}

} // namespace ondrila
