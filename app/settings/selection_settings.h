#pragma once

#include "app/settings/selection_candidates.h"

#include <QWidget>

class QMenu;

namespace ondrila {

class AppEnvironment;
class OndrilaButton;
class SettingsSection;
class SettingsToggle;

// The Selection page: the switch of the selection pill, and the applications it never shows in,
// each with "Remove", above a row whose "Add App" menu offers the applications running now.
class SelectionSettings : public QWidget {
    Q_OBJECT

public:
    explicit SelectionSettings(AppEnvironment& environment, QWidget* parent = nullptr);

    // What "Add App" offers now.
    std::vector<SelectionCandidate> candidates() const;
    void addApplication(const QString& id);
    void removeApplication(const QString& id);

    SettingsToggle* pillToggle() const { return m_pill; }
    SettingsSection* appsSection() const { return m_apps; }
    OndrilaButton* addButton() const { return m_add; }
    // The menu of "Add App", filled each time it opens.
    QMenu* addMenu() const { return m_menu; }

private:
    void refreshApps();
    void fillMenu();
    QString displayName(const QString& id) const;

    AppEnvironment& m_environment;
    SettingsToggle* m_pill;
    SettingsSection* m_apps;
    OndrilaButton* m_add = nullptr;
    QMenu* m_menu = nullptr;
};

} // namespace ondrila
