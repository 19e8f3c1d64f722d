#include "platform/pasteboard/x11/x11_primary_selection.h"

namespace ondrila {

X11PrimarySelection::X11PrimarySelection()
    : m_worker(QStringLiteral("PRIMARY selection"), QByteArrayLiteral("ondrila-selection"))
{
}

QCoro::Task<std::optional<QString>> X11PrimarySelection::text(qint64 pid, std::optional<quint32> client,
                                                             std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto job = [this, pid, client, deadline]() -> std::optional<QString> {
        const std::optional<X11SelectionReader::Owner> owner = m_reader.owner("PRIMARY");
        // Programs shown over `ssh -X` all read as the local ssh client's process: the X client
        // tells them apart.
        if (!owner || owner->pid != pid || (owner->client && client && *owner->client != *client))
            return std::nullopt;
        return m_reader.text("PRIMARY", deadline);
    };
    std::optional<QString> text = co_await m_worker.run(std::move(job));
    co_return text;
}

} // namespace ondrila
