#include "app/pages/popover_preview.h"

#include "app/pages/actions_texts.h"
#include "ui/design/single_element_accessible.h"
#include "ui/design/text_label.h"
#include "ui/hud/quick_actions_popover.h"

#include <QBoxLayout>

namespace ondrila {

namespace {

QAccessibleInterface* previewInterface(const QString&, QObject* object)
{
    if (auto* preview = qobject_cast<PopoverPreview*>(object))
        // One picture: its chips are no elements of their own.
        return new SingleElementAccessible(preview, QAccessible::Graphic);
    return nullptr;
}

} // namespace

PopoverPreview::PopoverPreview(QWidget* parent)
    : QWidget(parent)
    , m_itemsChange(*this, easeOut(std::chrono::milliseconds(200)))
{
    static const bool installed = (QAccessible::installFactory(previewInterface), true);
    Q_UNUSED(installed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_empty = new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true}, ActionsTexts::nothingOn(), this);
    layout->addWidget(m_empty);
    m_popover = new QuickActionsPopover({}, {}, this);
    m_popover->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_popover, 0, Qt::AlignLeft);
    setItems({});
}

void PopoverPreview::setItems(const QList<ActionItem>& items)
{
    QStringList ids;
    for (const ActionItem& item : items)
        ids.push_back(item.id);
    if (ids == m_ids) {
        apply(items);
        return;
    }
    m_ids = ids;
    m_itemsChange.change([&] { apply(items); });
}

void PopoverPreview::apply(const QList<ActionItem>& items)
{
    QuickActionsPopover::Data data;
    for (const ActionItem& item : items)
        data.items.push_back({item.id, item.label, item.symbol, item.needsLanguage()});
    m_popover->setData(std::move(data));
    for (QWidget* chip : m_popover->chips())
        chip->setFocusPolicy(Qt::NoFocus);
    setAccessibleName(items.isEmpty() ? ActionsTexts::nothingOn() : ActionsTexts::previewName());
    m_empty->setVisible(items.isEmpty());
    m_popover->setVisible(!items.isEmpty());
}

} // namespace ondrila
