#include "platform/pasteboard/x11/x11_clipboard_reader.h"

namespace ondrila {
namespace {

std::optional<ClipboardContents> readContents(X11SelectionReader& reader, const char* selection,
                                              X11SelectionReader::Deadline deadline)
{
    if (!reader.isOwned(selection))
        return ClipboardContents {};
    const std::optional<QStringList> targets = reader.targets(selection, deadline);
    if (!targets)
        return std::nullopt;
    const bool hasPlain = targets->contains(QStringLiteral("text/plain"));
    ClipboardContents saved;
    qsizetype total = 0;
    for (const QString& target : *targets) {
        const bool plainFromUtf8 = !hasPlain && target == u"UTF8_STRING";
        if (!target.contains(u'/') && !plainFromUtf8)
            continue; // X selection targets such as TARGETS or TIMESTAMP are not contents
        const std::optional<X11SelectionReader::Data> data = reader.convert(selection, qPrintable(target), deadline);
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

X11ClipboardReader::X11ClipboardReader(QByteArray selection, QByteArray threadName)
    : m_selection(std::move(selection))
    , m_worker(QStringLiteral("%1 reader").arg(QString::fromLatin1(m_selection)), std::move(threadName))
{
}

QCoro::Task<std::optional<ClipboardContents>> X11ClipboardReader::save(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto job = [this, deadline] { return readContents(m_reader, m_selection.constData(), deadline); };
    std::optional<ClipboardContents> saved = co_await m_worker.run(std::move(job));
    co_return saved;
}

QCoro::Task<std::optional<QString>> X11ClipboardReader::text(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    auto job = [this, deadline] { return m_reader.text(m_selection.constData(), deadline); };
    std::optional<QString> text = co_await m_worker.run(std::move(job));
    co_return text;
}

} // namespace ondrila
