#include "ui/hud/follow_up_chip_button.h"

#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ondrila {

namespace {

constexpr int chipIconSize = 14;
constexpr int iconSpacing = 6;
constexpr int padding = 16;
constexpr int rowHeight = 34;

} // namespace

FollowUpChipButton::FollowUpChipButton(FollowUpChip chip, QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setChip(std::move(chip));
}

void FollowUpChipButton::setChip(FollowUpChip chip)
{
    const bool resized = chip.label != m_chip.label;
    m_chip = std::move(chip);
    setEnabled(m_chip.state == ChipState::idle);
    if (!isEnabled())
        m_hovered = false;
    setAccessibleName(m_chip.label);
    m_spinner.setRunning(m_chip.state == ChipState::running);
    if (resized)
        updateGeometry();
    update();
}

QFont FollowUpChipButton::labelFont() const
{
    return textFont(font(), TextStyle::callout, QFont::DemiBold);
}

QSize FollowUpChipButton::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const qreal width = 2 * padding + chipIconSize + iconSpacing + metrics.horizontalAdvance(m_chip.label);
    return QSize(int(std::ceil(width)), rowHeight);
}

void FollowUpChipButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = isEnabled();
    update();
}

void FollowUpChipButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void FollowUpChipButton::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The row's capsule, in this button's coordinates.
    if (parentWidget()) {
        const QRectF row = QRectF(parentWidget()->rect()).translated(-QPointF(pos()));
        QPainterPath capsule;
        capsule.addRoundedRect(row, row.height() / 2, row.height() / 2);
        painter.setClipPath(capsule);
    }
    QColor fill = OndrilaColor::fill.resolved(appearance);
    if (isDown())
        fill = OndrilaColor::primary(palette(), 0.2);
    else if (m_hovered && isEnabled())
        fill = OndrilaColor::fillPressed.resolved(appearance);
    painter.fillRect(rect(), fill);

    if (m_chip.state == ChipState::dimmed)
        painter.setOpacity(0.4);
    const QFontMetricsF metrics(labelFont());
    const qreal contentWidth = chipIconSize + iconSpacing + metrics.horizontalAdvance(m_chip.label);
    const qreal left = std::max<qreal>(padding, (width() - contentWidth) / 2);
    const QRectF icon(left, (height() - chipIconSize) / 2.0, chipIconSize, chipIconSize);
    const QColor primary = OndrilaColor::primary(palette());

    switch (m_chip.state) {
    case ChipState::running:
        m_spinner.paint(painter, icon.adjusted(2, 2, -2, -2), primary);
        break;
    case ChipState::done:
        painter.drawPixmap(icon.topLeft(), symbolPixmap(QStringLiteral("checkmark"), icon.size().toSize(),
                                                        OndrilaColor::green.resolved(appearance),
                                                        devicePixelRatioF()));
        break;
    case ChipState::idle:
    case ChipState::dimmed:
        painter.drawPixmap(icon.topLeft(), symbolPixmap(m_chip.symbol, icon.size().toSize(), primary,
                                                        devicePixelRatioF()));
        break;
    }

    painter.setFont(labelFont());
    painter.setPen(primary);
    painter.drawText(QRectF(icon.right() + iconSpacing, 0, width() - icon.right() - iconSpacing, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_chip.label);
}

} // namespace ondrila
