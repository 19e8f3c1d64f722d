#include "platform/pasteboard/x11/x11_clipboard_saver.h"

namespace ondrila {
namespace {

std::optional<ClipboardContents> readClipboard(X11SelectionReader& reader, X11SelectionReader::Deadline deadline)
{
    if (!reader.isOwned("CLIPBOARD"))
        return ClipboardContents {};
    const std::optional<QStringList> targets = reader.targets("CLIPBOARD", deadline);
    if (!targets)
        return std::nullopt;
    const bool hasPlain = targets->contains(QStringLiteral("text/plain"));
    ClipboardContents saved;
    qsizetype total = 0;
    for (const QString& target : *targets) {
        const bool plainFromUtf8 = !hasPlain && target == u"UTF8_STRING";
        if (!target.contains(u'/') && !plainFromUtf8)
            continue; // X selection targets such as TARGETS or TIMESTAMP are not contents
        const std::optional<X11SelectionReader::Data> data = reader.convert("CLIPBOARD", qPrintable(target), deadline);
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        if (!data)
            continue; // refused: the owner offers it but can't give it
        total += data->bytes.size();
        if (total > Clipboard::saveLimit)
            return std::nullopt;
        saved.emplace_back(plainFromUtf8 ? QStringLiteral("text/plain") : target, data->bytes);
    }
    return saved;
}

} // namespace

X11ClipboardSaver::X11ClipboardSaver()
    : m_worker(QStringLiteral("Clipboard reader"), QByteArrayLiteral("ondrila-clip"))
{
}

QCoro::Task<std::optional<ClipboardContents>> X11ClipboardSaver::save(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    X11SelectionReader* reader = &m_reader;
    auto job = [reader, deadline] { return readClipboard(*reader, deadline); };
    std::optional<ClipboardContents> saved = co_await m_worker.run(std::move(job));
    co_return saved;
}

} // namespace ondrila
