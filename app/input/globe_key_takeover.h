#pragma once

#include <QSettings>

namespace ondrila {

class FnUsageStore;

// Keeps the system's own use of the Fn (Globe) key off while a shortcut uses the key, and puts
// the user's setting back afterwards. The user's setting is backed up in the program's settings
// first, so a crash leaves it recoverable at the next launch. Linux desktops have no such
// setting: there the store reports none, taking over does nothing, and giving back still
// clears a backup. Main thread only.
class GlobeKeyTakeover {
public:
    static inline const QString backupValueKey = QStringLiteral("globeKeyBackup.value");
    static inline const QString backupKeyExistedKey = QStringLiteral("globeKeyBackup.keyExisted");

    GlobeKeyTakeover(QSettings& defaults, FnUsageStore& store);

    // Sets the usage to 0 (the key does nothing else), backing up the user's value unless a
    // backup exists already; nothing when the user's value is 0 already.
    void takeOver();
    // Restores the backed-up value and removes the backup; nothing when there is none.
    void giveBack();

private:
    QSettings& m_defaults;
    FnUsageStore& m_store;
};

} // namespace ondrila
