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
    if (m_muted || m_ending)
        return;
    restoreLeftoverLocked();
    if (m_ending)
        return;
    const std::optional<QString> uid = m_devices.defaultOutputUID();
    if (!uid)
        return;
    const std::optional<bool> muted = m_devices.isMuted(*uid);
    if (!muted || *muted || m_ending)
        return;
    if (!addBackup(*uid)) { // before the mute, in case the process dies right after it
        qCWarning(lcOutputMute, "The output is not muted, as its unmute can't be kept.");
        return;
    }
    switch (write(true, *uid)) {
    case MuteOutcome::applied:
        break;
    case MuteOutcome::refused:
        // Nothing will land, so nothing is undone: a mute the user makes meanwhile stays theirs.
        qCWarning(lcOutputMute, "Couldn't mute the output.");
        removeBackup(*uid);
        return;
    case MuteOutcome::unknown:
        // It may land yet (the server answers late, or kept it across a restart): it is undone like
        // any other, unless the server turns out to have refused it.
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

void OutputMuter::stopMuting()
{
    m_ending = true;
}

void OutputMuter::unmuteForGood()
{
    stopMuting();
    std::lock_guard lock(m_lock);
    unmuteLocked();
    takeLateAnswers(); // what the server has answered already, without asking it again
}

void OutputMuter::unmuteLocked()
{
    const std::optional<QString> uid = std::exchange(m_muted, std::nullopt);
    if (!uid)
        return;
    if (m_devices.lateOutcome(*uid) == LateOutcome::refused) {
        // The mute that went unanswered was refused: a mute the device has now is the user's.
        removeBackup(*uid);
        return;
    }
    // A mute still unanswered has been applied once the device reads.
    if (const std::optional<bool> muted = m_devices.isMuted(*uid)) {
        unmuteDevice(*uid, *muted);
        return;
    }
    // The server still holds the mute: an unmute sent on its connection lands after it.
    if (m_devices.lateOutcome(*uid) == LateOutcome::pending)
        unmuteDevice(*uid, true);
}

void OutputMuter::restoreLeftover()
{
    std::lock_guard lock(m_lock);
    if (!m_muted && !m_ending)
        restoreLeftoverLocked();
}

// Every listed device that reads is settled: a muted one is unmuted, an unmuted one leaves the
// list. One whose unmute is still unanswered is not sent it again when it reads on the connection
// that carried the unmute: the server has applied the unmute then, as it answers in order, and a
// mute it has came after it. Read on a later connection, the unmute may never have landed.
void OutputMuter::restoreLeftoverLocked()
{
    takeLateAnswers();
    for (const QString& uid : storedBackups()) {
        if (m_ending)
            return; // the rest waits for the next launch
        const std::optional<bool> muted = m_devices.isMuted(uid);
        if (!muted)
            continue; // not connected now, or not answering: it waits
        if (m_following.erase(uid) > 0) {
            // Pending after the read: the read went on the unmute's connection, which still lasts.
            const std::optional<LateOutcome> outcome = m_devices.lateOutcome(uid);
            if (outcome == LateOutcome::pending || outcome == LateOutcome::applied) {
                removeBackup(uid);
                continue;
            }
        }
        qCInfo(lcOutputMute, "Unmuting the output a previous run left muted.");
        unmuteDevice(uid, *muted);
    }
}

// An unmute the server answered late takes its backup with it, so that a mute the user makes
// afterwards is never undone; one it refused, or lost with its connection, is owed again.
void OutputMuter::takeLateAnswers()
{
    for (auto uid = m_following.begin(); uid != m_following.end();) {
        const std::optional<LateOutcome> outcome = m_devices.lateOutcome(*uid);
        if (outcome == LateOutcome::pending) {
            ++uid;
            continue;
        }
        if (outcome == LateOutcome::applied)
            removeBackup(*uid);
        uid = m_following.erase(uid);
    }
}

// The backup goes once the device reads unmuted or its unmute is applied: a device that a refused
// write left muted is tried again at the next launch or mute, and one unanswered is followed.
void OutputMuter::unmuteDevice(const QString& uid, bool muted)
{
    if (!muted) {
        removeBackup(uid);
        return;
    }
    switch (write(false, uid)) {
    case MuteOutcome::applied:
        removeBackup(uid);
        break;
    case MuteOutcome::refused:
        qCCritical(lcOutputMute, "Couldn't unmute the output.");
        break;
    case MuteOutcome::unknown:
        qCWarning(lcOutputMute, "The output's unmute was not confirmed.");
        m_following.insert(uid);
        break;
    }
}

// A write replaces what was followed of the device: the answer that comes is this one's.
MuteOutcome OutputMuter::write(bool muted, const QString& uid)
{
    m_following.erase(uid);
    return m_devices.setMuted(muted, uid);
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

bool OutputMuter::writeBackups(const QStringList& uids)
{
    QSettings settings(m_settingsFile, m_settingsFormat);
    if (uids.isEmpty())
        settings.remove(backupKey);
    else
        settings.setValue(backupKey, uids);
    settings.remove(singleBackupKey);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    qCWarning(lcOutputMute, "Couldn't keep the list of outputs to unmute: %s %s.", qUtf8Printable(m_settingsFile),
              settings.status() == QSettings::AccessError ? "can't be written" : "can't be read");
    return false;
}

bool OutputMuter::addBackup(const QString& uid)
{
    QStringList uids = storedBackups();
    return uids.contains(uid) || writeBackups(uids << uid);
}

void OutputMuter::removeBackup(const QString& uid)
{
    QStringList uids = storedBackups();
    if (uids.removeAll(uid) > 0)
        writeBackups(uids);
}

} // namespace ondrila
