#include "app/pages/history_list.h"

#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QSet>

namespace ondrila {

HistoryList::HistoryList(Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
}

void HistoryList::setSections(const QList<HistorySection>& sections)
{
    std::vector<QWidget*> wanted;
    QSet<QString> ids;
    QSet<QDate> days;
    for (const HistorySection& section : sections) {
        wanted.push_back(headerFor(section.day));
        days.insert(section.day);
        for (const HistoryItem& item : section.items) {
            wanted.push_back(rowFor(item));
            ids.insert(item.id);
        }
    }

    // The widgets that keep their place stay in the layout; the rest is laid out again.
    std::size_t kept = 0;
    while (kept < wanted.size() && kept < m_shown.size() && wanted[kept] == m_shown[kept])
        ++kept;
    for (std::size_t index = m_shown.size(); index > kept; --index)
        m_column->removeWidget(m_shown[index - 1]);
    for (std::size_t index = kept; index < wanted.size(); ++index)
        m_column->addWidget(wanted[index]);
    m_shown = std::move(wanted);

    for (auto row = m_rows.begin(); row != m_rows.end();) {
        if (ids.contains(row.key())) {
            ++row;
            continue;
        }
        m_items.remove(row.key());
        row.value()->hide();
        row.value()->deleteLater();
        row = m_rows.erase(row);
    }
    for (auto header = m_headers.begin(); header != m_headers.end();) {
        if (days.contains(header.key())) {
            ++header;
            continue;
        }
        header.value()->hide();
        header.value()->deleteLater();
        header = m_headers.erase(header);
    }
}

HistoryRow* HistoryList::rowFor(const HistoryItem& item)
{
    if (HistoryRow* row = m_rows.value(item.id)) {
        if (!(m_items.value(item.id) == item)) {
            m_items.insert(item.id, item);
            row->setData(m_callbacks.rowData(item));
        }
        return row;
    }
    const QString id = item.id;
    auto* row = new HistoryRow(m_callbacks.rowData(item),
                               {.onCopy = [this, id] { m_callbacks.onCopy(m_items.value(id)); },
                                .onDelete = [this, id] { m_callbacks.onDelete(m_items.value(id)); }},
                               sleepFor, this);
    m_rows.insert(id, row);
    m_items.insert(id, item);
    return row;
}

TextLabel* HistoryList::headerFor(QDate day)
{
    if (TextLabel* header = m_headers.value(day))
        return header;
    auto* header = new TextLabel({TextStyle::headline, {}, ForegroundStyle::secondary, false},
                                 historyDayTitle(day, locale()), this);
    header->setContentsMargins(0, headerTopSpacing, 0, headerBottomSpacing);
    header->setAccessibleName(header->text());
    m_headers.insert(day, header);
    return header;
}

std::vector<TextLabel*> HistoryList::headers() const
{
    std::vector<TextLabel*> shown;
    for (QWidget* widget : m_shown) {
        if (auto* header = qobject_cast<TextLabel*>(widget))
            shown.push_back(header);
    }
    return shown;
}

std::vector<HistoryRow*> HistoryList::rows() const
{
    std::vector<HistoryRow*> shown;
    for (QWidget* widget : m_shown) {
        if (auto* row = qobject_cast<HistoryRow*>(widget))
            shown.push_back(row);
    }
    return shown;
}

} // namespace ondrila
