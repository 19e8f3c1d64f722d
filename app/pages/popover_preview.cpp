#include "app/pages/popover_preview.h"

#include "app/pages/actions_texts.h"
#include "ui/design/accessible_role.h"
#include "ui/design/text_label.h"
#include "ui/hud/accessibility_hidden.h"
#include "ui/hud/quick_actions_popover.h"

#include <QBoxLayout>

namespace ondrila {

PopoverPreview::PopoverPreview(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleRole(*this, QAccessible::Graphic);
    setAccessibleName(ActionsTexts::previewName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_empty = new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true}, ActionsTexts::nothingOn(), this);
    layout->addWidget(m_empty);
    m_popover = new QuickActionsPopover({}, {}, this);
    m_popover->setAttribute(Qt::WA_TransparentForMouseEvents);
    hideFromAccessibility(*m_popover);
    layout->addWidget(m_popover, 0, Qt::AlignLeft);
    setItems({});
}

void PopoverPreview::setItems(const QList<ActionItem>& items)
{
    QuickActionsPopover::Data data;
    for (const ActionItem& item : items)
        data.items.push_back({item.id, item.label, item.symbol, item.needsLanguage()});
    m_popover->setData(std::move(data));
    // The chips are new whenever the items change: keep them out of reach too.
    for (QWidget* chip : m_popover->chips()) {
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        hideFromAccessibility(*chip);
        for (QWidget* child : chip->findChildren<QWidget*>())
            hideFromAccessibility(*child);
    }
    m_empty->setVisible(items.isEmpty());
    m_popover->setVisible(!items.isEmpty());
}

} // namespace ondrila
