#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// A message shown in the HUD bubble, optionally with an action button.
struct HUDNotice {
    enum class Tone { info, warning, error };

    QString symbol;
    QString message;
    Tone tone = Tone::info;
    std::optional<QString> actionTitle; // no button when absent

    friend bool operator==(const HUDNotice&, const HUDNotice&) = default;
};

} // namespace ondrila
