#pragma once

#include "app/shell/settings_page.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace ondrila {

class AppEnvironment;
class Sheet;
class SettingsSidebar;

// The Settings sheet, 900 by 620: the sidebar, a hairline, and the scrolling column with the
// title and the view of AppEnvironment::settingsPage, built afresh on every page change. The
// query lives only as long as the sheet. "Back to app" clears showsSettings; while billing asks
// for the plan picker, the picker shows over the sheet.
class SettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize fixedSize {900, 620};
    static constexpr int hairline = 1;
    static constexpr int columnMaximumWidth = 620;
    static constexpr int columnSideInset = 48;
    static constexpr int columnTopInset = 44;
    static constexpr int columnBottomInset = 32;
    static constexpr int titleSpacing = 36;
    static constexpr int titlePixelSize = 26;

    explicit SettingsView(AppEnvironment& environment, QWidget* parent = nullptr);
    ~SettingsView() override;

    SettingsSidebar& sidebar() const { return *m_sidebar; }
    QScrollArea* column() const { return m_column; }
    QLabel* pageTitle() const { return m_title; }
    // The view of the page shown now; null for a page without one.
    QWidget* page() const { return m_page; }
    // The plan picker shown over the sheet, if any.
    QWidget* planPicker() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showPage();
    void followPicker();

    AppEnvironment& m_environment;
    SettingsSidebar* m_sidebar;
    QScrollArea* m_column;
    QLabel* m_title = nullptr;
    QPointer<QWidget> m_page;
    Sheet* m_picker = nullptr;
};

} // namespace ondrila
