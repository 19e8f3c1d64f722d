#include "core/audio/output_muter.h"

#include "core/logging/log_categories.h"
#include "core/settings/typed_settings.h"

namespace ondrila {

OutputMuter::OutputMuter(OutputDevices& devices, const QSettings& defaults)
    : m_devices(devices)
    , m_settingsFile(defaults.fileName())
    , m_settingsFormat(defaults.format())
{
}

void OutputMuter::muteOutput()
{
    std::lock_guard lock(m_lock);
    if (m_muted || m_ended)
        return;
    restoreLeftoverLocked();
    const std::optional<QString> uid = m_devices.defaultOutputUID();
    if (!uid)
        return;
    const std::optional<bool> muted = m_devices.isMuted(*uid);
    if (!muted || *muted)
        return;
    const std::optional<QString> leftover = storedBackup(); // a previous run's, not undone yet
    writeBackup(*uid); // before the mute, in case the process dies right after it
    switch (m_devices.setMuted(true, *uid)) {
    case MuteOutcome::done:
        break;
    case MuteOutcome::refused:
        // Nothing will land, so nothing is undone: a mute the user makes meanwhile stays theirs.
        qCWarning(lcOutputMute, "Couldn't mute the output.");
        if (leftover)
            writeBackup(*leftover);
        else
            removeBackup();
        return;
    case MuteOutcome::timedOut:
        // It may still land (the server answers late): it is undone like any other, and the
        // backup goes only once the device reads unmuted.
        qCWarning(lcOutputMute, "The output's mute was not confirmed.");
        break;
    }
    m_muted = uid;
}

void OutputMuter::unmute()
{
    std::lock_guard lock(m_lock);
    unmuteLocked();
}

void OutputMuter::unmuteForGood()
{
    std::lock_guard lock(m_lock);
    m_ended = true;
    unmuteLocked();
}

void OutputMuter::unmuteLocked()
{
    if (const std::optional<QString> uid = std::exchange(m_muted, std::nullopt))
        unmuteDevice(*uid);
}

void OutputMuter::restoreLeftover()
{
    std::lock_guard lock(m_lock);
    if (!m_muted)
        restoreLeftoverLocked();
}

void OutputMuter::restoreLeftoverLocked()
{
    const std::optional<QString> uid = storedBackup();
    if (!uid || !m_devices.isMuted(*uid))
        return; // not connected now: the key waits for a later launch
    qCInfo(lcOutputMute, "Unmuting the output a previous run left muted.");
    unmuteDevice(*uid);
}

// The backup goes only once the device reads unmuted: a device that has gone, or that a failed
// write left muted, is tried again at the next launch or mute.
void OutputMuter::unmuteDevice(const QString& uid)
{
    if (m_devices.isMuted(uid) == true && m_devices.setMuted(false, uid) != MuteOutcome::done)
        qCCritical(lcOutputMute, "Couldn't unmute the output.");
    if (m_devices.isMuted(uid) == false)
        removeBackup();
}

std::optional<QString> OutputMuter::storedBackup() const
{
    return typedSettings::storedText(QSettings(m_settingsFile, m_settingsFormat), backupKey);
}

void OutputMuter::writeBackup(const QString& uid)
{
    QSettings settings(m_settingsFile, m_settingsFormat);
    settings.setValue(backupKey, uid);
    settings.sync();
}

void OutputMuter::removeBackup()
{
    QSettings settings(m_settingsFile, m_settingsFormat);
    settings.remove(backupKey);
    settings.sync();
}

} // namespace ondrila
