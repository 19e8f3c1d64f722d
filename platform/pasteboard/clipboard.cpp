#include "platform/pasteboard/clipboard.h"

namespace ondrila {

Clipboard::Clipboard(const Clock& clock)
    : m_clock(clock)
{
}

QCoro::Task<std::optional<ClipboardContents>> Clipboard::save()
{
    std::optional<ClipboardContents> saved = saveFormats();
    co_return saved;
}

QCoro::Task<std::optional<QString>> Clipboard::readText()
{
    const std::optional<QByteArray> bytes = data(textFormat);
    std::optional<QString> text;
    if (bytes)
        text = QString::fromUtf8(*bytes);
    co_return text;
}

std::optional<ClipboardContents> Clipboard::saveFormats()
{
    ClipboardContents saved;
    qsizetype total = 0;
    for (const QString& format : formats()) {
        const auto started = m_clock.now();
        const std::optional<QByteArray> bytes = data(format);
        if (m_clock.now() - started > formatTimeLimit)
            return std::nullopt;
        if (!bytes)
            continue;
        total += bytes->size();
        if (total > saveLimit)
            return std::nullopt;
        saved.emplace_back(format, *bytes);
    }
    return saved;
}

void Clipboard::restore(const ClipboardContents& saved, quint64 expectedChangeCount)
{
    if (changeCount() != expectedChangeCount)
        return;
    replace(saved);
}

quint64 Clipboard::writeText(const QString& text, bool borrowed)
{
    ClipboardContents contents {{textFormat, text.toUtf8()}};
    if (borrowed) {
        for (const QString& marker : transientMarkers)
            contents.emplace_back(marker, QByteArray());
        contents.emplace_back(passwordManagerHint, QByteArrayLiteral("secret"));
    }
    replace(contents);
    return changeCount();
}

} // namespace ondrila
