#pragma once

#include <QWidget>

namespace ondrila {

class AppEnvironment;
class OndrilaButton;
class SettingsSection;

// The Shortcuts page: a recorder for each of Dictate, Edit and Ask, and while the keyboard tap
// does not run a last row that leads to the Permissions page.
class ShortcutSettings : public QWidget {
    Q_OBJECT

public:
    explicit ShortcutSettings(AppEnvironment& environment, QWidget* parent = nullptr);

    SettingsSection* section() const { return m_section; }
    // Null while the keyboard tap runs.
    OndrilaButton* openPermissionsButton() const { return m_openPermissions; }

private:
    void refresh();

    AppEnvironment& m_environment;
    SettingsSection* m_section;
    std::vector<QWidget*> m_shortcutRows;
    QWidget* m_warning = nullptr;
    OndrilaButton* m_openPermissions = nullptr;
};

} // namespace ondrila
