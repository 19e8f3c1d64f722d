#include "platform/pasteboard/x11/x11_primary_selection.h"

namespace ondrila {

X11PrimarySelection::X11PrimarySelection()
    : m_worker(QStringLiteral("PRIMARY selection"), QByteArrayLiteral("ondrila-selection"))
{
}

QCoro::Task<std::optional<QString>> X11PrimarySelection::text(qint64 pid, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto job = [this, pid, deadline]() -> std::optional<QString> {
        if (m_reader.ownerProcess("PRIMARY") != pid)
            return std::nullopt;
        return m_reader.text("PRIMARY", deadline);
    };
    std::optional<QString> text = co_await m_worker.run(std::move(job));
    co_return text;
}

} // namespace ondrila
