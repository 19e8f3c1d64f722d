#include "app/pages/history_list_accessible.h"

#include "app/pages/history_list.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace ondrila {

// A header or entry of the list that has no widget now.
class HistorySlotAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    HistorySlotAccessible(HistoryList& list, QDate day, QString id)
        : m_list(&list)
        , m_day(day)
        , m_id(std::move(id))
    {
    }

    HistoryList* list() const { return m_list; }
    // Its place among the list's slots; -1 once it is out of the list.
    int index() const { return m_list ? m_list->slotIndex(m_day, m_id) : -1; }

    bool isValid() const override { return index() >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_list ? m_list->window()->windowHandle() : nullptr; }

    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_list); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        const int slot = index();
        return kind == QAccessible::Name && slot >= 0 ? m_list->slotName(slot) : QString();
    }

    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const int slot = index();
        if (slot < 0 || slot >= m_list->m_column.size())
            return {};
        const QRect place = m_list->slotGeometry(slot);
        return QRect(m_list->mapToGlobal(place.topLeft()), place.size());
    }

    QAccessible::Role role() const override { return isEntry() ? QAccessible::ListItem : QAccessible::StaticText; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const int slot = index();
        if (slot < 0 || !m_list->isVisible()) {
            state.invisible = true;
            return state;
        }
        state.focusable = isEntry();
        state.offscreen = !rect().intersects(shownRect());
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && isEntry())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return {HistoryRowTexts::copy(), HistoryRowTexts::deleteEntry(), setFocusAction()};
    }

    QString localizedActionName(const QString& name) const override { return name; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& name) override
    {
        if (!isValid())
            return;
        const HistoryItem item = m_list->m_items.value(m_id);
        if (name == HistoryRowTexts::copy()) {
            m_list->m_callbacks.onCopy(item);
        } else if (name == HistoryRowTexts::deleteEntry()) {
            // From the event loop, as a row's Delete: deleting the entry deletes this element.
            QTimer::singleShot(0, m_list.data(), [list = m_list, item] { list->m_callbacks.onDelete(item); });
        } else if (name == setFocusAction()) {
            m_list->focusEntry(m_id);
        }
    }

private:
    bool isEntry() const { return !m_id.isEmpty(); }

    // The part of the screen where the list shows.
    QRect shownRect() const
    {
        const QWidget* area = m_list->m_scrollArea ? m_list->m_scrollArea->viewport() : m_list.data();
        return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    }

    QPointer<HistoryList> m_list;
    QDate m_day;
    QString m_id;
};

// The list with every slot as a child; the probes that measure rows are none of them.
class HistoryListAccessible : public QAccessibleWidget {
public:
    explicit HistoryListAccessible(HistoryList* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }

    int childCount() const override { return int(list()->m_slots.size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (QWidget* widget = list()->slotWidget(index))
            return QAccessible::queryAccessibleInterface(widget);
        const HistoryList::Slot& slot = list()->m_slots[std::size_t(index)];
        return list()->m_elements.element(*list(), slot.day, slot.id);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (auto* element = dynamic_cast<const HistorySlotAccessible*>(child))
            return element->list() == list() ? element->index() : -1;
        auto* widget = qobject_cast<QWidget*>(child->object());
        for (int index = 0; widget && index < childCount(); ++index) {
            if (list()->slotWidget(index) == widget)
                return index;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point = list()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < childCount() && index < list()->m_column.size(); ++index) {
            if (list()->slotGeometry(index).contains(point))
                return child(index);
        }
        return nullptr;
    }

private:
    HistoryList* list() const { return static_cast<HistoryList*>(widget()); }
};

namespace {

QAccessibleInterface* historyListInterface(const QString&, QObject* object)
{
    if (auto* list = qobject_cast<HistoryList*>(object))
        return new HistoryListAccessible(list);
    return nullptr;
}

QString slotKey(QDate day, const QString& id)
{
    return id.isEmpty() ? QStringLiteral("day ") + day.toString(Qt::ISODate) : QStringLiteral("entry ") + id;
}

} // namespace

void installHistoryListAccessibility()
{
    static const bool installed = (QAccessible::installFactory(historyListInterface), true);
    Q_UNUSED(installed);
}

HistorySlotElements::~HistorySlotElements()
{
    keepOnly([](QDate, const QString&) { return false; });
}

QAccessibleInterface* HistorySlotElements::element(HistoryList& list, QDate day, const QString& id)
{
    const QString key = slotKey(day, id);
    if (const auto known = m_entries.constFind(key); known != m_entries.cend())
        return QAccessible::accessibleInterface(known->element);
    const QAccessible::Id element = QAccessible::registerAccessibleInterface(new HistorySlotAccessible(list, day, id));
    m_entries.insert(key, {day, id, element});
    return QAccessible::accessibleInterface(element);
}

void HistorySlotElements::keepOnly(const std::function<bool(QDate day, const QString& id)>& inList)
{
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (inList(entry->day, entry->id)) {
            ++entry;
            continue;
        }
        QAccessible::deleteAccessibleInterface(entry->element);
        entry = m_entries.erase(entry);
    }
}

} // namespace ondrila
