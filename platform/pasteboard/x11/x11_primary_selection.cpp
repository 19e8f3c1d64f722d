#include "platform/pasteboard/x11/x11_primary_selection.h"

namespace ondrila {

std::optional<QString> X11PrimarySelection::text(qint64 pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    if (m_reader.ownerProcess("PRIMARY") != pid)
        return std::nullopt;
    return m_reader.text("PRIMARY", deadline);
}

} // namespace ondrila
