#include "devserver/dev_state.h"

namespace ondrila {

DevState DevState::seeded()
{
    DevState state;
    state.accounts.push_back({
        .id = QStringLiteral("00000000-0000-4000-8000-000000000001"),
        .email = QStringLiteral("dev@ondrila.test"),
        .displayName = QStringLiteral("Dev User"),
        .planId = QStringLiteral("free"),
    });
    return state;
}

} // namespace ondrila
