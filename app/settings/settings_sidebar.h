#pragma once

#include "app/shell/settings_page.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ondrila {

class SearchField;
class SidebarItem;

// The left column of the Settings sheet: "Back to app", the search field, the pages that match
// the query in their groups (or the no-match line), and "Help & support". It lists; the sheet
// decides which page is selected.
class SettingsSidebar : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(SettingsPage)> select; // a page's row was clicked
        std::function<void(const QString&)> queryChanged; // after the list follows the new query
        std::function<void()> close; // "Back to app"
        std::function<void()> openHelp;
    };

    static constexpr int width = 232;
    static constexpr int sideInset = 12;
    static constexpr int topInset = 16;
    static constexpr int bottomInset = 12;
    static constexpr int belowBack = 12;
    static constexpr int belowSearch = 16;
    static constexpr int rowSpacing = 2;
    static constexpr int groupSpacing = 16;
    static constexpr int headerInset = 10;
    static constexpr int belowHeader = 4;
    static constexpr int helpHeight = 34;

    // `helpAddress` names the help page in the help link's tooltip.
    SettingsSidebar(SettingsPage selection, const QString& helpAddress, Callbacks callbacks, QWidget* parent = nullptr);

    SettingsPage selection() const { return m_selection; }
    // Marks the page's row; lists again.
    void setSelection(SettingsPage page);
    QString query() const;

    SearchField* searchField() const { return m_search; }
    SidebarItem* backButton() const { return m_back; }
    SidebarItem* helpLink() const { return m_help; }
    QWidget* pageList() const { return m_list; }
    // The rows listed now, top to bottom.
    const std::vector<SidebarItem*>& pageItems() const { return m_items; }
    // Null unless no page matches.
    QLabel* noMatchLabel() const { return m_noMatch; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relist();

    Callbacks m_callbacks;
    SettingsPage m_selection;
    SidebarItem* m_back;
    SearchField* m_search;
    QScrollArea* m_scroll;
    QWidget* m_list = nullptr;
    SidebarItem* m_help;
    std::vector<SidebarItem*> m_items;
    QLabel* m_noMatch = nullptr;
};

} // namespace ondrila
