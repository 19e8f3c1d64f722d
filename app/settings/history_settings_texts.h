#pragma once

#include "core/api/history_retention.h"

#include <QString>

namespace ondrila {

// The words of the History & privacy page.
struct HistorySettingsTexts {
    static QString historySection() { return QStringLiteral("History"); }
    static QString keepHistory() { return QStringLiteral("Keep history"); }
    static QString keepHistoryDescription()
    {
        return QStringLiteral("What Ondrila writes for you: dictations, edits and answers. Only the result is kept, never "
                              "the text you selected.");
    }
    // "Don't keep", "1 week", "1 month", "1 year", "Forever".
    static QString label(HistoryRetention retention)
    {
        switch (retention) {
        case HistoryRetention::never:
            return QStringLiteral("Don't keep");
        case HistoryRetention::week:
            return QStringLiteral("1 week");
        case HistoryRetention::month:
            return QStringLiteral("1 month");
        case HistoryRetention::year:
            return QStringLiteral("1 year");
        case HistoryRetention::forever:
            break;
        }
        return QStringLiteral("Forever");
    }
    static QString deleteAllRow() { return QStringLiteral("Delete all history"); }
    static QString deleteAllDescription() { return QStringLiteral("Removes every item now, on every device."); }
    static QString deleteAll() { return QStringLiteral("Delete…"); }
    static QString privacySection() { return QStringLiteral("Privacy"); }
    static QString privacyFooter()
    {
        return QStringLiteral("History is stored with your account so it's there on every computer you sign in to. Delete "
                              "an item from History at any time.");
    }
    static QString yourVoice() { return QStringLiteral("Your voice"); }
    static QString yourVoiceDescription()
    {
        return QStringLiteral("Audio streams to speech recognition and is gone once your text is back. Ondrila never "
                              "saves a recording.");
    }
    static QString neverStored() { return QStringLiteral("Never stored"); }

    // Asking before a shorter retention: "Turn off History?" for never, else "Keep history for
    // <label in lower case>?".
    static QString shortenTitle(HistoryRetention pending)
    {
        return pending == HistoryRetention::never ? QStringLiteral("Turn off History?")
                                                  : QStringLiteral("Keep history for %1?").arg(label(pending).toLower());
    }
    // "Turn Off and Delete History" for never, else "Delete Older Items".
    static QString shortenAction(HistoryRetention pending)
    {
        return pending == HistoryRetention::never ? QStringLiteral("Turn Off and Delete History")
                                                  : QStringLiteral("Delete Older Items");
    }
    static QString shortenMessage(HistoryRetention pending)
    {
        return pending == HistoryRetention::never
            ? QStringLiteral("Everything in History is deleted, and nothing new is kept.")
            : QStringLiteral("Items older than that are deleted now, on every device.");
    }
    static QString clearTitle() { return QStringLiteral("Delete all history?"); }
    static QString clearAction() { return QStringLiteral("Delete All History"); }
    static QString clearMessage() { return QStringLiteral("Every item is removed on every device. This can't be undone."); }
};

} // namespace ondrila
