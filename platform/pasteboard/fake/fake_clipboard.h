#pragma once

#include "platform/pasteboard/clipboard.h"

#include <algorithm>
#include <functional>
#include <set>

namespace ondrila {

// A clipboard in memory; each replacement counts as one change.
class FakeClipboard : public Clipboard {
public:
    using Clipboard::Clipboard;

    // The pid of a process that pastes; fetchByOther() reads as it.
    static constexpr qint64 targetPid = 4242;

    ClipboardContents contents;
    quint64 changes = 0;
    quint64 readsAt = 0;              // the change count of the contents last read
    std::vector<ClipboardRead> reads; // of those contents
    std::set<QString> unreadable;     // formats whose data never arrives
    std::function<void(const QString&)> onRead = [](const QString&) {}; // before each format is read
    std::function<void()> onReplace = [] {};                            // after each replacement

    // Another program takes the clipboard.
    void copyByUser(const QString& text)
    {
        contents = {{textFormat, text.toUtf8()}};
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

    // Another program reads a format of what is on the clipboard.
    void readBy(std::optional<qint64> pid, const QString& format = textFormat)
    {
        if (readsAt != changes) {
            reads.clear();
            readsAt = changes;
        }
        if (const auto same = std::ranges::find(reads, ClipboardRead {format, pid}); same != reads.end())
            ++same->count;
        else
            reads.push_back({format, pid});
    }
    // The target pastes what is on the clipboard.
    void fetchByOther() { readBy(targetPid); }

    quint64 changeCount() const override { return changes; }
    std::vector<ClipboardRead> readsOf(quint64 changeCount) const override
    {
        return changeCount == readsAt ? reads : std::vector<ClipboardRead>();
    }
    std::optional<QString> text() const
    {
        const auto value = bytes(textFormat);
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
        onReplace();
    }
};

} // namespace ondrila
