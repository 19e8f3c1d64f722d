#pragma once

#include "app/shell/main_window_content.h"
#include "app/shell/main_window_views.h"
#include "app/shell/sidebar_view.h"

#include <QPointer>
#include <QSize>
#include <QSplitter>
#include <QStackedWidget>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace ondrila {

class AppEnvironment;
class AvatarLoader;
class MainWindowSheets;

// The main window ("main"): "Ondrila", 1120 by 760. Closing it only hides it; the program stays in
// the tray. Its "Quit Ondrila" command (Ctrl+Q) hides it too unless a quit handler is set. It
// shows the onboarding until it is complete, then the sign-in screen while signed out, else the
// sidebar beside the selected page; Settings and the plan picker are its sheets. Every view but
// the frame's own comes from `views`.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize defaultSize {1120, 760};
    static constexpr QSize minimumContentSize {900, 620};
    static constexpr int sidebarMinimumWidth = 220;
    static constexpr int sidebarIdealWidth = 240;
    static constexpr int sidebarMaximumWidth = 300;

    MainWindow(AppEnvironment& environment, MainWindowViews views, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Shows the window (again) and brings it forward.
    void present();
    // What "Quit Ondrila" does instead of hiding the window.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

    MainWindowContent content() const { return m_content; }
    // The onboarding, the sign-in screen or the split view.
    QWidget* contentWidget() const { return m_contentWidget; }
    // The split view's parts; null unless it shows.
    SidebarView* sidebar() const { return m_sidebar; }
    QSplitter* splitter() const { return m_splitter; }
    // The page the detail column shows now; null unless the split view shows.
    QWidget* page() const;
    MainWindowSheets& sheets() const { return *m_sheets; }

    // Builds the menu bar before the window first shows.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void followEnvironment();
    void refreshContent();
    QWidget* makeSplitView();
    void refreshSidebar();
    void refreshAccountViews();
    void showSelectedPage();

    AppEnvironment& m_environment;
    const MainWindowViews m_views;
    QVBoxLayout* m_layout;
    MainWindowSheets* m_sheets;
    AvatarLoader* m_avatar;
    MainWindowContent m_content = MainWindowContent::onboarding;
    QPointer<QWidget> m_contentWidget;
    QPointer<QSplitter> m_splitter;
    QPointer<SidebarView> m_sidebar;
    QPointer<QStackedWidget> m_pages;
    std::function<void()> m_quit;
};

} // namespace ondrila
