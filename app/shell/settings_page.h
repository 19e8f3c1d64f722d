#pragma once

namespace ondrila {

// The pages of the Settings sheet, in their catalogue order; the sheet shows `general` first.
// Titles, symbols, groups and search words: app/settings/settings_catalogue.h.
enum class SettingsPage { general, audio, shortcuts, selection, history, permissions, plan, account };

} // namespace ondrila
