#include "ui/design/symbol_picker.h"

#include "ui/design/action_theme.h"
#include "ui/design/focus_ring.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/selectable_button_accessible.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_style.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace ondrila {

namespace {

QAccessibleInterface* symbolPickerInterface(const QString&, QObject* object)
{
    if (auto* tile = qobject_cast<SymbolPickerTile*>(object))
        return new SelectableButtonAccessible(tile, [tile] { return tile->isSelected(); });
    if (auto* picker = qobject_cast<SymbolPicker*>(object))
        return new QAccessibleWidget(picker, QAccessible::Grouping, SymbolPicker::accessibleTitle());
    return nullptr;
}

void installAccessibility()
{
    static const bool installed = (QAccessible::installFactory(symbolPickerInterface), true);
    Q_UNUSED(installed);
}

} // namespace

SymbolPickerTile::SymbolPickerTile(QString symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(std::move(symbol))
{
    installAccessibility();
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(SymbolPicker::spokenName(m_symbol));
}

void SymbolPickerTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    announceSelectionChange(this);
    update();
}

QSize SymbolPickerTile::sizeHint() const
{
    return QSize(SymbolPicker::tileSize, SymbolPicker::tileSize);
}

bool SymbolPickerTile::hitButton(const QPoint& pos) const
{
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    return circle.contains(QPointF(pos) + QPointF(0.5, 0.5));
}

void SymbolPickerTile::paintEvent(QPaintEvent*)
{
    const Appearance appearance = appearanceOf(*this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_selected ? ActionTheme::edit.tint.resolved(appearance) : OndrilaColor::fill.resolved(appearance));
    painter.drawEllipse(bounds);
    paintFocusRing(painter, *this, RoundedShape::capsule(), bounds);

    const QColor color =
        m_selected ? ActionTheme::edit.onTint.resolved(appearance) : foreground(palette(), ForegroundStyle::primary);
    const int size = SymbolPicker::symbolSize;
    painter.drawPixmap(bounds.center() - QPointF(size / 2.0, size / 2.0),
                       symbolPixmap(m_symbol, QSize(size, size), color, devicePixelRatioF()));
}

SymbolPicker::SymbolPicker(QStringList symbols, QString selection, std::function<void(const QString&)> onSelect,
                           QWidget* parent)
    : QWidget(parent)
    , m_onSelect(std::move(onSelect))
{
    installAccessibility();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (qsizetype index = 0; index < symbols.size(); ++index) {
        auto* tile = new SymbolPickerTile(symbols[index], this);
        tile->setGeometry(int(index % columns) * (tileSize + gap), int(index / columns) * (tileSize + gap), tileSize,
                          tileSize);
        connect(tile, &QAbstractButton::clicked, this, [this, tile] { choose(tile->symbol()); });
        m_tiles.push_back(tile);
    }
    setSelection(std::move(selection));
}

QString SymbolPicker::accessibleTitle()
{
    return QStringLiteral("Icon");
}

QString SymbolPicker::spokenName(QString symbol)
{
    return symbol.replace(QLatin1Char('.'), QLatin1Char(' '));
}

QSize SymbolPicker::gridSize(int count)
{
    // The columns are fixed: a short list keeps the full width.
    const int width = columns * tileSize + (columns - 1) * gap;
    const int rows = (count + columns - 1) / columns;
    return QSize(width, rows == 0 ? 0 : rows * tileSize + (rows - 1) * gap);
}

void SymbolPicker::setSelection(QString selection)
{
    m_selection = std::move(selection);
    for (SymbolPickerTile* tile : m_tiles)
        tile->setSelected(tile->symbol() == m_selection);
}

void SymbolPicker::choose(const QString& symbol)
{
    setSelection(symbol);
    if (m_onSelect)
        m_onSelect(symbol);
}

QSize SymbolPicker::sizeHint() const
{
    return gridSize(int(m_tiles.size()));
}

QSize SymbolPicker::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace ondrila
