#pragma once

#include "platform/pasteboard/clipboard.h"

#include <functional>
#include <set>

namespace ondrila {

// A clipboard in memory; each replacement counts as one change.
class FakeClipboard : public Clipboard {
public:
    using Clipboard::Clipboard;

    ClipboardContents contents;
    quint64 changes = 0;
    std::optional<quint64> fetchedAt; // the change count when another program last fetched them
    std::set<QString> unreadable;     // formats whose data never arrives
    std::function<void(const QString&)> onRead = [](const QString&) {}; // before each format is read

    // Another program takes the clipboard.
    void copyByUser(const QString& text)
    {
        contents = {{QStringLiteral("text/plain"), text.toUtf8()}};
        ++changes;
    }
    std::optional<QByteArray> bytes(const QString& format) const
    {
        for (const auto& [name, value] : contents) {
            if (name == format)
                return value;
        }
        return std::nullopt;
    }

    // Another program pastes what is on the clipboard.
    void fetchByOther() { fetchedAt = changes; }

    quint64 changeCount() const override { return changes; }
    bool wasFetched(quint64 changeCount) const override { return fetchedAt == changeCount; }
    std::optional<QString> text() const
    {
        const auto value = bytes(QStringLiteral("text/plain"));
        return value ? std::optional(QString::fromUtf8(*value)) : std::nullopt;
    }

protected:
    QStringList formats() override
    {
        QStringList names;
        for (const auto& entry : contents)
            names.append(entry.first);
        return names;
    }
    std::optional<QByteArray> data(const QString& format) override
    {
        onRead(format);
        return unreadable.contains(format) ? std::nullopt : bytes(format);
    }
    void replace(const ClipboardContents& replacement) override
    {
        contents = replacement;
        ++changes;
    }
};

} // namespace ondrila
