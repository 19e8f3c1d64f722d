#include "ui/design/action_toggle_row.h"

#include "ui/design/action_symbol_tile.h"
#include "ui/design/settings_toggle.h"
#include "ui/design/symbol_button.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/hud/elided_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace ondrila {

QString ActionToggleRowTexts::edit()
{
    return QStringLiteral("Edit…");
}

QString ActionToggleRowTexts::deleteAction()
{
    return QStringLiteral("Delete");
}

QString ActionToggleRowTexts::moreFor(const QString& label)
{
    return QStringLiteral("More for ") + label;
}

QString ActionToggleRowTexts::showInQuickActions(const QString& label)
{
    return QStringLiteral("Show ") + label + QStringLiteral(" in Quick Actions");
}

namespace {

// Runs the callback from the event loop, unless the row has gone by then.
void runLater(QWidget* row, const std::function<void()>& callback)
{
    QTimer::singleShot(0, row, [callback] { callback(); });
}

} // namespace

ActionToggleRow::ActionToggleRow(Data data, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_callbacks(std::move(callbacks))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    row->setSpacing(spacing);

    m_tile = new ActionSymbolTile(m_data.symbol, tileSize, this);
    m_tile->setOpacity(m_data.isOn ? 1 : offOpacity);
    row->addWidget(m_tile, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(textSpacing);
    m_label = new TextLabel({TextStyle::body, QFont::Medium, ForegroundStyle::primary, true}, m_data.label, this);
    texts->addWidget(m_label);
    m_detail = new ElidedLabel(m_data.detail, this);
    m_detail->setFont(textFont(font(), TextStyle::callout));
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);
    // The layout puts no spacing beside a spacer, so it is added once here.
    row->addSpacing(spacerMinimum + spacing);

    if (m_callbacks.onEdit || m_callbacks.onDelete) {
        m_menuButton = new SymbolButton({QStringLiteral("ellipsis"), menuButtonSize}, this);
        m_menuButton->setAccessibleName(ActionToggleRowTexts::moreFor(m_data.label));
        m_menu = new QMenu(this);
        if (m_callbacks.onEdit) {
            QAction* edit = m_menu->addAction(symbolIcon(QStringLiteral("pencil")), ActionToggleRowTexts::edit());
            connect(edit, &QAction::triggered, this, [this] { runLater(this, m_callbacks.onEdit); });
        }
        if (m_callbacks.onDelete) {
            QAction* remove =
                m_menu->addAction(symbolIcon(QStringLiteral("trash")), ActionToggleRowTexts::deleteAction());
            connect(remove, &QAction::triggered, this, [this] { runLater(this, m_callbacks.onDelete); });
        }
        m_menuButton->setMenu(m_menu);
        row->addWidget(m_menuButton, 0, Qt::AlignVCenter);
    }

    m_toggle = new SettingsToggle(m_data.isOn, [this](bool isOn) { flip(isOn); }, this);
    m_toggle->setAccessibleName(ActionToggleRowTexts::showInQuickActions(m_data.label));
    row->addWidget(m_toggle, 0, Qt::AlignVCenter);
    applyDetailColor();
}

void ActionToggleRow::setData(Data data)
{
    m_data = std::move(data);
    m_tile->setData(ActionSymbolTile::tileData(m_data.symbol, tileSize));
    m_tile->setOpacity(m_data.isOn ? 1 : offOpacity);
    m_label->setText(m_data.label);
    m_detail->setText(m_data.detail);
    if (m_menuButton)
        m_menuButton->setAccessibleName(ActionToggleRowTexts::moreFor(m_data.label));
    m_toggle->setAccessibleName(ActionToggleRowTexts::showInQuickActions(m_data.label));
    m_toggle->setOn(m_data.isOn);
}

void ActionToggleRow::flip(bool isOn)
{
    m_data.isOn = isOn;
    m_tile->setOpacity(isOn ? 1 : offOpacity);
    if (m_callbacks.setIsOn)
        m_callbacks.setIsOn(isOn);
}

void ActionToggleRow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_callbacks.onEdit)
        runLater(this, m_callbacks.onEdit);
    event->accept();
}

void ActionToggleRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyDetailColor();
}

void ActionToggleRow::applyDetailColor()
{
    m_detail->setColor(foreground(palette(), ForegroundStyle::secondary));
}

} // namespace ondrila
