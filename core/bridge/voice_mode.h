#pragma once

#include "core/api/wire_enum.h"

namespace ondrila {

// The kind of voice session the bridge starts.
enum class VoiceMode { dictate, ask };

template<>
struct WireEnum<VoiceMode> {
    static constexpr std::array cases {std::pair {VoiceMode::dictate, QStringView(u"dictate")},
                                       std::pair {VoiceMode::ask, QStringView(u"ask")}};
};

} // namespace ondrila
