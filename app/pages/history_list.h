#pragma once

#include "app/pages/history_sections.h"
#include "ui/design/history_row.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace ondrila {

class TextLabel;

// The History entries by day: a header per day, then one HistoryRow per entry. Updates keep the
// widgets of days and entries that stay (rows by id, headers by day) and add only what is new,
// so appending a page leaves the rows already shown alone.
class HistoryList : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<HistoryRow::Data(const HistoryItem&)> rowData;
        std::function<void(const HistoryItem&)> onCopy;
        std::function<void(const HistoryItem&)> onDelete;
    };

    static constexpr int headerTopSpacing = 16;
    static constexpr int headerBottomSpacing = 4;

    explicit HistoryList(Callbacks callbacks, QWidget* parent = nullptr);

    void setSections(const QList<HistorySection>& sections);

    // In the order shown.
    std::vector<TextLabel*> headers() const;
    std::vector<HistoryRow*> rows() const;
    HistoryRow* row(const QString& id) const { return m_rows.value(id); }

private:
    HistoryRow* rowFor(const HistoryItem& item);
    TextLabel* headerFor(QDate day);

    Callbacks m_callbacks;
    QVBoxLayout* m_column;
    QHash<QString, HistoryRow*> m_rows;
    QHash<QString, HistoryItem> m_items; // what each row shows, by id
    QHash<QDate, TextLabel*> m_headers;
    std::vector<QWidget*> m_shown; // in layout order
};

} // namespace ondrila
