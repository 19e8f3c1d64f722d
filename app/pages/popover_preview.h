#pragma once

#include "core/stores/action_item.h"

#include <QList>
#include <QWidget>

namespace ondrila {

class QuickActionsPopover;
class TextLabel;

// The Quick Actions popover as the Edit shortcut opens it, for looking only: it takes no clicks
// and reads as one element, "Preview of your Quick Actions". With nothing switched on it says so
// instead, which it is then read as.
class PopoverPreview : public QWidget {
    Q_OBJECT

public:
    explicit PopoverPreview(QWidget* parent = nullptr);

    void setItems(const QList<ActionItem>& items);

    QuickActionsPopover* popover() const { return m_popover; }
    TextLabel* emptyText() const { return m_empty; }

private:
    QuickActionsPopover* m_popover;
    TextLabel* m_empty;
};

} // namespace ondrila
