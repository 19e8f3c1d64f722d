#pragma once

#include "platform/audio/output_devices.h"

#include <QSettings>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>

namespace ondrila {

// Mutes the default output while the user speaks and gives the sound back afterwards. Every
// device this program muted stays listed in the settings until it reads unmuted again, so that a
// later launch or mute can undo a mute that a killed or failed run left behind, whichever devices
// were muted meanwhile. An unmute the sound server did not confirm stays owed: it is tried again
// (retryUnmute()), waited for at the end, and left to the next launch if it is still owed then.
// Thread-safe.
class OutputMuter {
public:
    // The devices whose unmute is owed, oldest first.
    static inline const QString backupKey = QStringLiteral("outputMuteBackup.deviceUIDs");
    // The one device that earlier versions kept; read, and moved into the list.
    static inline const QString singleBackupKey = QStringLiteral("outputMuteBackup.deviceUID");
    // The most calls to the devices that unmute() or retryUnmute() makes.
    static constexpr int unmuteCalls = 2;
    // How long the end of the process waits for the server to confirm the unmute.
    static constexpr std::chrono::milliseconds quitPatience {3000};
    // The most calls to the devices from stopMuting() until unmuteForGood() returns, besides
    // those of its wait: the work under way ends at the device it is at (a read and a write), the
    // last try of the unmute, then an unmute sent behind a mute the server still holds.
    static constexpr int quitCalls = 2 + unmuteCalls + 1;
    // How often, and how many times, an unmute still owed after a dictation is tried again.
    static constexpr std::chrono::milliseconds retryInterval {1000};
    static constexpr int retries = 60;

    // The devices must outlive the muter; the backup goes to the file of `defaults`.
    OutputMuter(OutputDevices& devices, const QSettings& defaults,
                std::chrono::milliseconds quitPatience = OutputMuter::quitPatience);

    // Mutes the default output, unless this process already muted one, or the device is
    // already muted (the user's mute stays the user's) or has no mute, or its unmute can't be
    // kept in the settings. A mute the sound server refused is not this process's: nothing
    // undoes it later. Settles first what earlier mutes and runs left owed.
    void muteOutput();
    // Unmutes the device this process muted, even when the default output changed since. True
    // while the unmute is still owed: the server holds a write of ours, or did not answer.
    bool unmute();
    // Tries an owed unmute again, unless a mute was asked for since; true while it is still owed.
    bool retryUnmute();
    // For the end of the process, from any thread, at once: mutes no more, so that a mute asked
    // for before it and not yet made never lands after it, and cuts the work under way short at
    // its next device; what is left waits for the next launch.
    void stopMuting();
    // For the end of the process: stopMuting(), then, once the work under way ended, unmutes,
    // waiting for the server's confirmation `quitPatience` at most.
    void unmuteForGood();
    // At launch: unmutes the devices a previous run left muted that are connected.
    void restoreLeftover();

private:
    // Under m_lock.
    bool unmuteLocked();
    bool unmuteLanded();
    void restoreLeftoverLocked();
    void leaveForTheNextLaunch(const QString& uid);
    bool settle(const QString& uid, bool leftover);
    MuteOutcome write(bool muted, const QString& uid);
    QStringList storedBackups();
    bool writeBackups(const QStringList& uids);
    bool addBackup(const QString& uid);
    void removeBackup(const QString& uid);

    OutputDevices& m_devices;
    // The muter runs on the sound server's thread: it opens the settings file there for each read
    // and write, as a QSettings object belongs to one thread and defers its saves to that thread.
    const QString m_settingsFile;
    const QSettings::Format m_settingsFormat;
    const std::chrono::milliseconds m_quitPatience;
    std::mutex m_lock; // held for every operation, hardware calls included
    std::optional<QString> m_owed;        // what this process muted, until its unmute is confirmed
    bool m_muteWanted = false;            // from muteOutput() until unmute()
    std::map<QString, bool> m_lastWrites; // whether this process's last write to a device muted it
    std::atomic<bool> m_ending = false;   // the process ends: no mute any more
};

} // namespace ondrila
