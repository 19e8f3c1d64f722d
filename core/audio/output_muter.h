#pragma once

#include "platform/audio/output_devices.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <set>

namespace ondrila {

// Mutes the default output while the user speaks and gives the sound back afterwards. Every
// device this program muted stays listed in the settings until it reads unmuted again, so that a
// later launch or mute can undo a mute that a killed or failed run left behind, whichever devices
// were muted meanwhile. Thread-safe.
class OutputMuter {
public:
    // The devices whose unmute is owed, oldest first.
    static inline const QString backupKey = QStringLiteral("outputMuteBackup.deviceUIDs");
    // The one device that earlier versions kept; read, and moved into the list.
    static inline const QString singleBackupKey = QStringLiteral("outputMuteBackup.deviceUID");
    // The most calls to the devices that unmute() and muteOutput() make, the latter with one
    // device owed from before.
    static constexpr int unmuteCalls = 3;
    static constexpr int muteCalls = 7;

    // The devices must outlive the muter; the backup goes to the file of `defaults`.
    OutputMuter(OutputDevices& devices, const QSettings& defaults);

    // Mutes the default output, unless this process already muted one, or the device is
    // already muted (the user's mute stays the user's) or has no mute. A mute the sound server
    // refused or never got is not this process's: nothing undoes it later.
    void muteOutput();
    // Unmutes the device this process muted, even when the default output changed since.
    void unmute();
    // For the end of the process: unmutes, and mutes no more, so that a mute asked for before it
    // and not yet made never lands after it. Waits for a mute under way.
    void unmuteForGood();
    // At launch: unmutes the devices a previous run left muted that are connected.
    void restoreLeftover();

private:
    // Under m_lock.
    void unmuteLocked();
    void restoreLeftoverLocked();
    void followUnmutes(bool readDevices);
    void unmuteDevice(const QString& uid);
    QStringList storedBackups();
    void writeBackups(const QStringList& uids);
    void addBackup(const QString& uid);
    void removeBackup(const QString& uid);

    OutputDevices& m_devices;
    // The muter runs on the sound server's thread: it opens the settings file there for each read
    // and write, as a QSettings object belongs to one thread and defers its saves to that thread.
    const QString m_settingsFile;
    const QSettings::Format m_settingsFormat;
    std::mutex m_lock; // held for every operation, hardware calls included
    std::optional<QString> m_muted; // what this process muted and has not unmuted yet
    std::set<QString> m_following;  // devices whose unmute timed out and may still land
    bool m_ended = false;           // unmuted for good
};

} // namespace ondrila
