#include "app/settings/shortcut_settings.h"

#include "app/input/shortcut_recorder.h"
#include "app/input/shortcut_recorder_texts.h"
#include "app/settings/settings_page_texts.h"
#include "app/shell/app_environment.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"

#include <QVBoxLayout>

namespace ondrila {

namespace {

using Chord = FnGestureRecognizer::Chord;

QString description(Chord chord)
{
    switch (chord) {
    case Chord::dictate:
        return ShortcutSettingsTexts::dictateDescription();
    case Chord::edit:
        return ShortcutSettingsTexts::editDescription();
    case Chord::ask:
        return ShortcutSettingsTexts::askDescription();
    }
    return {};
}

} // namespace

ShortcutSettings::ShortcutSettings(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
{
    for (const Chord chord : allChords) {
        m_shortcutRows.push_back(new SettingsRow({ShortcutRecorderTexts::chordTitle(chord), description(chord)},
                                                 new ShortcutRecorder(chord, environment)));
    }
    m_section = new SettingsSection({.title = ShortcutSettingsTexts::section(), .footer = ShortcutSettingsTexts::footer()}, m_shortcutRows);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_section);
    connect(&environment, &AppEnvironment::hotkeysRunningChanged, this, &ShortcutSettings::refresh);
    refresh();
}

void ShortcutSettings::refresh()
{
    const bool warns = !m_environment.hotkeysRunning();
    if (warns == bool(m_warning))
        return;
    std::vector<QWidget*> rows = m_shortcutRows;
    if (warns) {
        m_openPermissions = new OndrilaButton({.title = ShortcutSettingsTexts::openPermissions(), .style = ButtonStyle::inset});
        m_openPermissions->setAccessibleName(ShortcutSettingsTexts::openPermissions());
        connect(m_openPermissions, &QAbstractButton::clicked, this,
                [this] { m_environment.setSettingsPage(SettingsPage::permissions); });
        m_warning = new SettingsRow({ShortcutSettingsTexts::needsAccessibility(), ShortcutSettingsTexts::needsAccessibilityDescription()},
                                    m_openPermissions);
        rows.push_back(m_warning);
    } else {
        m_warning = nullptr;
        m_openPermissions = nullptr;
    }
    m_section->setRows(rows); // deletes a warning row left out
}

} // namespace ondrila
