#include "ui/design/display_title.h"

#include "ui/design/accessible_role.h"
#include "ui/design/eyebrow.h"
#include "ui/design/text_style.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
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

DisplayTitleText::~DisplayTitleText() = default;

void DisplayTitleText::setTitle(const QString& text, qsizetype leadLength, qreal size)
{
    m_text = text;
    m_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_leadLength = leadLength;
    m_size = size;
    forgetLayouts();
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

const DisplayTitleText::Laid& DisplayTitleText::laidOut(qreal width, QTextOption::WrapMode wrap) const
{
    constexpr std::size_t kept = 4;
    const auto found = std::find_if(m_laid.begin(), m_laid.end(),
                                    [&](const Laid& laid) { return laid.width == width && laid.wrap == wrap; });
    if (found != m_laid.end()) {
        std::rotate(found, found + 1, m_laid.end());
        return m_laid.back();
    }
    auto layout = std::make_unique<QTextLayout>(m_text, titleFont());
    // The tail's colour is part of the text, not a range drawn over it: the layout draws such a
    // range by clipping each line to the range's rectangles, and the tight tracking lets the last
    // glyph before a line-ending space reach past them, which left a dot of it in the lead's colour.
    if (m_leadLength < m_text.size()) {
        QTextLayout::FormatRange tail;
        tail.start = int(m_leadLength);
        tail.length = int(m_text.size() - m_leadLength);
        tail.format.setForeground(foreground(palette(), ForegroundStyle::tertiary));
        layout->setFormats({tail});
    }
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true); // keeps the shaped glyphs for painting
    layout->beginLayout();
    qreal y = 0;
    qreal bottom = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        bottom = y + line.height();
        y = bottom + DisplayTitle::lineSpacing(m_size);
    }
    layout->endLayout();
    if (m_laid.size() == kept)
        m_laid.erase(m_laid.begin());
    m_laid.push_back({width, wrap, std::move(layout), bottom});
    return m_laid.back();
}

void DisplayTitleText::forgetLayouts()
{
    m_laid.clear();
}

int DisplayTitleText::lineCount(int width) const
{
    return laidOut(width).layout->lineCount();
}

int DisplayTitleText::heightForWidth(int width) const
{
    return int(std::ceil(laidOut(width).height));
}

QSize DisplayTitleText::sizeHint() const
{
    // The whole title on one line.
    const Laid& laid = laidOut(QWIDGETSIZE_MAX);
    return QSize(int(std::ceil(widestLine(*laid.layout))), int(std::ceil(laid.height)));
}

QSize DisplayTitleText::minimumSizeHint() const
{
    // Narrow enough for the longest word; layouts ask heightForWidth for the height.
    const int widest = int(std::ceil(widestLine(*laidOut(1, QTextOption::WordWrap).layout)));
    return QSize(widest, sizeHint().height());
}

void DisplayTitleText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(foreground(palette(), ForegroundStyle::primary));
    laidOut(width()).layout->draw(&painter, QPointF());
}

void DisplayTitleText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        forgetLayouts();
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
