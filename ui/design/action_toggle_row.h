#pragma once

#include <QWidget>

#include <functional>

class QMenu;

namespace ondrila {

class ActionSymbolTile;
class ElidedLabel;
class SettingsToggle;
class SymbolButton;
class TextLabel;

// The fixed words of a Quick Action row.
struct ActionToggleRowTexts {
    static QString edit(); // "Edit…"
    static QString deleteAction(); // "Delete"
    static QString moreFor(const QString& label); // "More for " and the label
    static QString showInQuickActions(const QString& label); // "Show ", the label, " in Quick Actions"
};

// One Quick Action on the Quick Actions page: its symbol tile (dimmed while off), its name over a
// one-line description, a "more" menu with Edit… and Delete when either is offered, and the
// switch that shows it in the Quick Actions popover. A double click anywhere on the row edits it
// when editing is offered. onEdit and onDelete run from the event loop, so the caller may
// replace the row in them.
class ActionToggleRow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        QString symbol;
        QString label; // shown as it stands, never cut
        QString detail; // shown as it stands, on one line
        bool isOn = true;
    };

    struct Callbacks {
        std::function<void(bool)> setIsOn = {}; // the switch was flipped
        std::function<void()> onEdit = {}; // none: the action cannot be edited
        std::function<void()> onDelete = {}; // none: the action cannot be deleted
    };

    static constexpr qreal tileSize = 30;
    static constexpr qreal offOpacity = 0.45;
    static constexpr int spacing = 12;
    static constexpr int textSpacing = 2;
    static constexpr int spacerMinimum = 12;
    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 10;
    static constexpr int menuButtonSize = 24;

    ActionToggleRow(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Shows new data; a change of isOn fades the tile.
    void setData(Data data);

    ActionSymbolTile* tile() const { return m_tile; }
    TextLabel* labelText() const { return m_label; }
    ElidedLabel* detailText() const { return m_detail; }
    // None without onEdit and onDelete.
    SymbolButton* menuButton() const { return m_menuButton; }
    QMenu* menu() const { return m_menu; }
    SettingsToggle* toggle() const { return m_toggle; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void flip(bool isOn);
    void applyDetailColor();

    Data m_data;
    Callbacks m_callbacks;
    ActionSymbolTile* m_tile;
    TextLabel* m_label;
    ElidedLabel* m_detail;
    SymbolButton* m_menuButton = nullptr;
    QMenu* m_menu = nullptr;
    SettingsToggle* m_toggle;
};

} // namespace ondrila
