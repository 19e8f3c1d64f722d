#pragma once

namespace ondrila {

// The pages of the settings sheet that the shell names; the sheet shows `general` first.
enum class SettingsPage { general, account, history };

} // namespace ondrila
