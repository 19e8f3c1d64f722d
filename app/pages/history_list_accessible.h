#pragma once

#include <QAccessible>
#include <QDate>
#include <QHash>
#include <QString>

#include <functional>

namespace ondrila {

class HistoryList;

// Assistive technologies see the History list as a list of all its day headers and entries in
// the order shown, whether a widget shows them now or not: a slot with a widget is that widget;
// one without is an element of its own, with the same name and role, its place in the list's
// column, and for an entry the row's Copy and Delete actions; taking the focus builds the row.
// An element off the viewport reads as off screen. Call it before the first list's interface is
// asked for.
void installHistoryListAccessibility();

// The elements of the slots without widgets, made as they are asked for and kept while their
// slot is in the list, so that each keeps one identity on the bus.
class HistorySlotElements {
public:
    HistorySlotElements() = default;
    ~HistorySlotElements();
    HistorySlotElements(const HistorySlotElements&) = delete;
    HistorySlotElements& operator=(const HistorySlotElements&) = delete;

    // The element of a header (empty id) or entry of the list.
    QAccessibleInterface* element(HistoryList& list, QDate day, const QString& id);
    // Lets go of the elements of slots that are no longer in the list.
    void keepOnly(const std::function<bool(QDate day, const QString& id)>& inList);

private:
    struct Entry {
        QDate day;
        QString id;
        QAccessible::Id element;
    };

    QHash<QString, Entry> m_entries; // by slot key
};

} // namespace ondrila
