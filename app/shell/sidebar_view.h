#pragma once

#include "app/shell/account_row.h"
#include "app/shell/sidebar_section.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

namespace ondrila {

class SidebarItem;

// The left column of the main window: the logo and the plan badge on top, the four page rows
// (Ctrl+1 to Ctrl+4) that scroll between them, and the quota card and the account row at the
// foot.
class SidebarView : public QWidget {
    Q_OBJECT

public:
    struct Data {
        std::optional<SidebarSection> selection; // none is Home
        AccountRow::Data account;
    };
    struct Callbacks {
        std::function<void(SidebarSection)> select;
        AccountRow::Callbacks account;
    };
    struct Row {
        QString title;
        QString symbol;
    };

    static constexpr int logoHeight = 20;
    static constexpr int rowSpacing = 2;

    // The page row's title and symbol.
    static Row row(SidebarSection section);

    SidebarView(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    // The plan badge of the header and the quota card of the footer; each replaces the one
    // before it, null for none. The sidebar owns them.
    void setPlanBadge(QWidget* badge);
    void setQuotaCard(QWidget* card);
    QWidget* planBadge() const { return m_planBadge; }
    QWidget* quotaCard() const { return m_quotaCard; }

    const std::vector<SidebarItem*>& items() const { return m_items; }
    AccountRow& accountRow() const { return *m_accountRow; }

private:
    void replace(QPointer<QWidget>& slot, QWidget* widget, QBoxLayout& layout, int index, Qt::Alignment alignment);

    Data m_data;
    Callbacks m_callbacks;
    std::vector<SidebarItem*> m_items;
    QHBoxLayout* m_header;
    QVBoxLayout* m_footer;
    AccountRow* m_accountRow;
    QPointer<QWidget> m_planBadge;
    QPointer<QWidget> m_quotaCard;
};

} // namespace ondrila
