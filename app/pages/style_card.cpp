#include "app/pages/style_card.h"

#include "ui/design/action_theme.h"
#include "ui/design/focus_ring.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/selectable_button_accessible.h"
#include "ui/design/text_style.h"

#include <QAccessible>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace ondrila {

namespace {

constexpr qreal selectedBorder = 1.5;

QAccessibleInterface* styleCardInterface(const QString&, QObject* object)
{
    if (auto* card = qobject_cast<StyleCard*>(object))
        return new SelectableButtonAccessible(card, [card] { return card->data().isSelected; });
    return nullptr;
}

} // namespace

StyleCard::StyleCard(Data data, QWidget* parent)
    : QAbstractButton(parent)
{
    static const bool installed = (QAccessible::installFactory(styleCardInterface), true);
    Q_UNUSED(installed);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setData(std::move(data));
}

void StyleCard::setData(Data data)
{
    const bool selectionChanged = data.isSelected != m_data.isSelected;
    m_data = std::move(data);
    setAccessibleName(m_data.style.name);
    setAccessibleDescription(m_data.style.description);
    if (selectionChanged)
        announceSelectionChange(this);
    updateGeometry();
    update();
}

QFont StyleCard::nameFont() const
{
    return textFont(font(), TextStyle::callout, QFont::DemiBold);
}

QFont StyleCard::descriptionFont() const
{
    return textFont(font(), TextStyle::caption);
}

QStringList StyleCard::descriptionLinesAt(int width) const
{
    const qreal available = std::max(1, width - 2 * horizontalPadding);
    const QFontMetricsF metrics(descriptionFont());
    QTextLayout layout(m_data.style.description, descriptionFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(available);
        if (lines.size() == descriptionLines - 1) {
            const QString rest = m_data.style.description.mid(line.textStart()).simplified();
            lines.append(metrics.elidedText(rest, Qt::ElideRight, available));
            break;
        }
        lines.append(m_data.style.description.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    lines.removeAll(QString());
    return lines;
}

int StyleCard::heightForWidth(int width) const
{
    const qreal name = QFontMetricsF(nameFont()).height();
    const qsizetype lines = descriptionLinesAt(width).size();
    const qreal description = lines * QFontMetricsF(descriptionFont()).height();
    const qreal content = name + (lines > 0 ? lineSpacing + description : 0);
    return std::max(minimumHeight, int(std::ceil(content)) + 2 * verticalPadding);
}

QSize StyleCard::sizeHint() const
{
    const int width = 180;
    return QSize(width, heightForWidth(width));
}

QSize StyleCard::minimumSizeHint() const
{
    return QSize(2 * horizontalPadding, minimumHeight);
}

bool StyleCard::hitButton(const QPoint& pos) const
{
    return RoundedShape::rounded(cornerRadius).path(QRectF(rect())).contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void StyleCard::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void StyleCard::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void StyleCard::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    const RoundedShape shape = RoundedShape::rounded(cornerRadius);
    const QRectF bounds(rect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_data.isSelected || m_hovered) {
        const DynamicColor& fill = m_data.isSelected ? OndrilaColor::fillSelected : OndrilaColor::fillHover;
        painter.fillPath(shape.path(bounds), fill.resolved(appearance));
    }
    if (m_data.isSelected)
        strokeInside(painter, shape, bounds, ActionTheme::dictate.tint.resolved(appearance), selectedBorder);
    else
        strokeInside(painter, shape, bounds, OndrilaColor::stroke.resolved(appearance));
    paintFocusRing(painter, *this, shape, bounds);

    const QStringList lines = descriptionLinesAt(width());
    const QFontMetricsF nameMetrics(nameFont());
    const QFontMetricsF descriptionMetrics(descriptionFont());
    const qreal content = nameMetrics.height()
                          + (lines.isEmpty() ? 0 : lineSpacing + lines.size() * descriptionMetrics.height());
    qreal y = (height() - content) / 2;
    const qreal textWidth = width() - 2 * horizontalPadding;

    painter.setFont(nameFont());
    painter.setPen(foreground(palette(), ForegroundStyle::primary));
    painter.drawText(QRectF(horizontalPadding, y, textWidth, nameMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     nameMetrics.elidedText(m_data.style.name, Qt::ElideRight, textWidth));
    y += nameMetrics.height() + lineSpacing;

    painter.setFont(descriptionFont());
    painter.setPen(foreground(palette(), ForegroundStyle::secondary));
    for (const QString& line : lines) {
        painter.drawText(QRectF(horizontalPadding, y, textWidth, descriptionMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += descriptionMetrics.height();
    }
}

} // namespace ondrila
