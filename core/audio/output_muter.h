#pragma once

#include "platform/audio/output_devices.h"

#include <QSettings>
#include <QString>

#include <mutex>
#include <optional>

namespace ondrila {

// Mutes the default output while the user speaks and gives the sound back afterwards. The muted
// device's UID is kept in the settings until it reads unmuted again, so that the next launch
// can undo a mute that a killed or failed run left behind. Thread-safe.
class OutputMuter {
public:
    static inline const QString backupKey = QStringLiteral("outputMuteBackup.deviceUID");
    // The most calls to the devices that unmute() and muteOutput() make.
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
    // At launch: unmutes a device a previous run left muted, when it is connected.
    void restoreLeftover();

private:
    // Under m_lock.
    void unmuteLocked();
    void restoreLeftoverLocked();
    void unmuteDevice(const QString& uid);
    std::optional<QString> storedBackup() const;
    void writeBackup(const QString& uid);
    void removeBackup();

    OutputDevices& m_devices;
    // The muter runs on the sound server's thread: it opens the settings file there for each read
    // and write, as a QSettings object belongs to one thread and defers its saves to that thread.
    const QString m_settingsFile;
    const QSettings::Format m_settingsFormat;
    std::mutex m_lock; // held for every operation, hardware calls included
    std::optional<QString> m_muted; // what this process muted and has not unmuted yet
    bool m_ended = false;           // unmuted for good
};

} // namespace ondrila
