#pragma once

#include "core/api/wire_enum.h"

namespace ondrila {

// Which of the three modes produced a history entry. Decoded strictly.
enum class ActionKind { dictate, edit, ask };

template<>
struct WireEnum<ActionKind> {
    static constexpr std::array cases{std::pair{ActionKind::dictate, QStringView(u"dictate")},
                                      std::pair{ActionKind::edit, QStringView(u"edit")},
                                      std::pair{ActionKind::ask, QStringView(u"ask")}};
};

} // namespace ondrila
