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
    addBackup(*uid); // before the mute, in case the process dies right after it
    switch (m_devices.setMuted(true, *uid)) {
    case MuteOutcome::done:
        break;
    case MuteOutcome::refused:
        // Nothing will land, so nothing is undone: a mute the user makes meanwhile stays theirs.
        qCWarning(lcOutputMute, "Couldn't mute the output.");
        removeBackup(*uid);
        return;
    case MuteOutcome::timedOut:
        // It may still land (the server answers late): it is undone like any other, unless the
        // server turns out never to have applied it.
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
    followUnmutes(false); // what the server has answered already, without waiting on it again
}

void OutputMuter::unmuteLocked()
{
    const std::optional<QString> uid = std::exchange(m_muted, std::nullopt);
    if (!uid)
        return;
    if (m_devices.lateOutcome(*uid) == MuteOutcome::refused) {
        // The mute that timed out never landed: a mute the device has now is the user's.
        removeBackup(*uid);
        return;
    }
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
    followUnmutes(true);
    for (const QString& uid : storedBackups()) {
        if (m_following.contains(uid) || !m_devices.isMuted(uid))
            continue; // its unmute may still land, or it is not connected now: it waits
        qCInfo(lcOutputMute, "Unmuting the output a previous run left muted.");
        unmuteDevice(uid);
    }
}

// An unmute that timed out is followed until the server answers it, or until the device reads
// unmuted: its backup goes with it, so that a mute the user makes afterwards is never undone. One
// the server refused, or never got, is owed again like any other.
void OutputMuter::followUnmutes(bool readDevices)
{
    for (auto uid = m_following.begin(); uid != m_following.end();) {
        const std::optional<MuteOutcome> outcome = m_devices.lateOutcome(*uid);
        const bool landed = outcome == MuteOutcome::done
            || (outcome == MuteOutcome::timedOut && readDevices && m_devices.isMuted(*uid) == false);
        if (outcome == MuteOutcome::timedOut && !landed) {
            ++uid;
            continue;
        }
        if (landed)
            removeBackup(*uid);
        uid = m_following.erase(uid);
    }
}

// The backup goes only once the device reads unmuted: a device that has gone, or that a failed
// write left muted, is tried again at the next launch or mute.
void OutputMuter::unmuteDevice(const QString& uid)
{
    if (m_devices.isMuted(uid) == true) {
        switch (m_devices.setMuted(false, uid)) {
        case MuteOutcome::done:
            break;
        case MuteOutcome::refused:
            qCCritical(lcOutputMute, "Couldn't unmute the output.");
            break;
        case MuteOutcome::timedOut:
            qCWarning(lcOutputMute, "The output's unmute was not confirmed.");
            m_following.insert(uid);
            break;
        }
    }
    if (m_devices.isMuted(uid) == false) {
        removeBackup(uid);
        m_following.erase(uid);
    }
}

// A file of an earlier version keeps one device under its own key: it joins the list, which
// takes its place.
QStringList OutputMuter::storedBackups()
{
    const QSettings settings(m_settingsFile, m_settingsFormat);
    QStringList uids = typedSettings::storedTextList(settings, backupKey).value_or(QStringList());
    const std::optional<QString> single = typedSettings::storedText(settings, singleBackupKey);
    if (!single)
        return uids;
    if (!uids.contains(*single))
        uids.prepend(*single);
    writeBackups(uids);
    return uids;
}

void OutputMuter::writeBackups(const QStringList& uids)
{
    QSettings settings(m_settingsFile, m_settingsFormat);
    if (uids.isEmpty())
        settings.remove(backupKey);
    else
        settings.setValue(backupKey, uids);
    settings.remove(singleBackupKey);
    settings.sync();
}

void OutputMuter::addBackup(const QString& uid)
{
    QStringList uids = storedBackups();
    if (!uids.contains(uid))
        writeBackups(uids << uid);
}

void OutputMuter::removeBackup(const QString& uid)
{
    QStringList uids = storedBackups();
    if (uids.removeAll(uid) > 0)
        writeBackups(uids);
}

} // namespace ondrila
