#include "ui/hud/action_chip_label.h"

#include "ui/design/glass_look.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace ondrila {

ActionChipLabel::ActionChipLabel(Data data, QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setData(std::move(data));
}

void ActionChipLabel::setData(Data data)
{
    const bool resized = data.title != m_data.title || data.showsDisclosure != m_data.showsDisclosure;
    m_data = std::move(data);
    m_spinner.setRunning(m_data.state == ChipState::running);
    if (resized)
        updateGeometry();
    update();
}

bool ActionChipLabel::isHighlighted() const
{
    return m_hovering || m_data.state == ChipState::running;
}

qreal ActionChipLabel::drawnOpacity() const
{
    return m_data.state == ChipState::dimmed ? dimmedOpacity : 1.0;
}

QFont ActionChipLabel::titleFont() const
{
    return textFont(font(), TextStyle::callout, QFont::Medium);
}

int ActionChipLabel::fixedWidth() const
{
    const int disclosure = m_data.showsDisclosure ? spacing + chevronSize : 0;
    return 2 * horizontalPadding + iconSize + spacing + disclosure;
}

QSize ActionChipLabel::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    const int title = int(std::ceil(metrics.horizontalAdvance(m_data.title)));
    const int height = std::max(iconSize, int(std::ceil(metrics.height())));
    return QSize(fixedWidth() + title, height + 2 * verticalPadding);
}

QSize ActionChipLabel::minimumSizeHint() const
{
    return QSize(fixedWidth(), sizeHint().height());
}

QString ActionChipLabel::shownTitle() const
{
    const QFontMetricsF metrics(titleFont());
    return metrics.elidedText(m_data.title, Qt::ElideRight, std::max(0, width() - fixedWidth()));
}

void ActionChipLabel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void ActionChipLabel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void ActionChipLabel::setHovering(bool hovering)
{
    m_hovering = hovering;
    update();
}

void ActionChipLabel::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(drawnOpacity());

    const QRectF bounds = QRectF(rect());
    QPainterPath capsule;
    capsule.addRoundedRect(bounds, bounds.height() / 2, bounds.height() / 2);
    switch (m_data.style) {
    case Style::inset:
        painter.fillPath(capsule, (isHighlighted() ? OndrilaColor::fillPressed : OndrilaColor::fill)
                                      .resolved(appearance));
        break;
    case Style::glass:
        paintGlass(painter, capsule, glassPaint(glassLook(viewEnvironment(*this)), appearance));
        break;
    }

    const QColor primary = OndrilaColor::primary(palette());
    const QRectF icon(horizontalPadding, (height() - iconSize) / 2.0, iconSize, iconSize);
    switch (m_data.state) {
    case ChipState::running:
        m_spinner.paint(painter, icon.adjusted(2.5, 2.5, -2.5, -2.5), primary);
        break;
    case ChipState::done:
        painter.drawPixmap(icon.topLeft(),
                           symbolPixmap(QStringLiteral("checkmark"), icon.size().toSize(),
                                        OndrilaColor::green.resolved(appearance), devicePixelRatioF()));
        break;
    case ChipState::idle:
    case ChipState::dimmed:
        painter.drawPixmap(icon.topLeft(), symbolPixmap(m_data.symbol, icon.size().toSize(), primary,
                                                        devicePixelRatioF()));
        break;
    }

    const qreal titleLeft = icon.right() + spacing;
    const qreal titleWidth = std::max<qreal>(0, width() - fixedWidth());
    painter.setFont(titleFont());
    painter.setPen(primary);
    painter.drawText(QRectF(titleLeft, 0, titleWidth, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownTitle());

    if (m_data.showsDisclosure) {
        const QRectF chevron(titleLeft + titleWidth + spacing, (height() - chevronSize) / 2.0,
                             chevronSize, chevronSize);
        painter.drawPixmap(chevron.topLeft(),
                           symbolPixmap(QStringLiteral("chevron.down"), chevron.size().toSize(),
                                        foreground(palette(), ForegroundStyle::secondary), devicePixelRatioF()));
    }
}

} // namespace ondrila
