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
    writeBackup(*uid); // before the mute, in case the process dies right after it
    // A mute whose call failed may still land (the server answered late): it is undone like any
    // other, and the backup goes only once the device reads unmuted.
    if (!m_devices.setMuted(true, *uid))
        qCWarning(lcOutputMute, "The output's mute was not confirmed.");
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
    const std::optional<QString> uid =
        typedSettings::storedText(QSettings(m_settingsFile, m_settingsFormat), backupKey);
    if (!uid || !m_devices.isMuted(*uid))
        return; // not connected now: the key waits for a later launch
    qCInfo(lcOutputMute, "Unmuting the output a previous run left muted.");
    unmuteDevice(*uid);
}

// The backup goes only once the device reads unmuted: a device that has gone, or that a failed
// write left muted, is tried again at the next launch or mute.
void OutputMuter::unmuteDevice(const QString& uid)
{
    if (m_devices.isMuted(uid) == true && !m_devices.setMuted(false, uid))
        qCCritical(lcOutputMute, "Couldn't unmute the output.");
    if (m_devices.isMuted(uid) == false)
        removeBackup();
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
