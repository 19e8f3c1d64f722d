#pragma once

#include "core/stores/action_item.h"
#include "ui/design/change_fade.h"

#include <QList>
#include <QWidget>

namespace ondrila {

class QuickActionsPopover;
class TextLabel;

// The Quick Actions popover as the Edit shortcut opens it, for looking only: it takes no clicks
// and reads as one element, "Preview of your Quick Actions". With nothing switched on it says so
// instead, which it is then read as. A new list of actions (another order, one switched on or
// off, added or deleted) fades in over 0.2 s.
class PopoverPreview : public QWidget {
    Q_OBJECT

public:
    explicit PopoverPreview(QWidget* parent = nullptr);

    void setItems(const QList<ActionItem>& items);
    ChangeFade& itemsChange() { return m_itemsChange; }

    QuickActionsPopover* popover() const { return m_popover; }
    TextLabel* emptyText() const { return m_empty; }

private:
    void apply(const QList<ActionItem>& items);

    QuickActionsPopover* m_popover;
    TextLabel* m_empty;
    QStringList m_ids;
    ChangeFade m_itemsChange;
};

} // namespace ondrila
