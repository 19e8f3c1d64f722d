#include "core/audio/output_muter.h"

#include "core/audio/unmute_decision.h"
#include "core/logging/log_categories.h"
#include "core/settings/typed_settings.h"

#include <thread>

namespace ondrila {
namespace {

bool pendingOrUnheard(std::optional<LateOutcome> outcome)
{
    return outcome == LateOutcome::pending || outcome == LateOutcome::unheard;
}

} // namespace

OutputMuter::OutputMuter(OutputDevices& devices, const QSettings& defaults, std::chrono::milliseconds quitPatience)
    : m_devices(devices)
    , m_settingsFile(defaults.fileName())
    , m_settingsFormat(defaults.format())
    , m_quitPatience(quitPatience)
{
}

void OutputMuter::muteOutput()
{
    std::lock_guard lock(m_lock);
    if (m_ending)
        return;
    m_muteWanted = true;
    if (m_owed && !unmuteLanded())
        return; // this process's mute still holds, or its unmute is still on its way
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
    m_owed = uid;
}

bool OutputMuter::unmute()
{
    std::lock_guard lock(m_lock);
    m_muteWanted = false;
    const bool owed = unmuteLocked();
    if (owed)
        qCWarning(lcOutputMute, "The output's unmute waits for the sound server.");
    return owed;
}

bool OutputMuter::retryUnmute()
{
    std::lock_guard lock(m_lock);
    return !m_muteWanted && !m_ending && unmuteLocked();
}

void OutputMuter::stopMuting()
{
    m_ending = true;
}

// Waits while the server holds a write of ours or does not answer, as long as the quit's patience
// lasts.
void OutputMuter::unmuteForGood()
{
    stopMuting();
    std::lock_guard lock(m_lock);
    m_muteWanted = false;
    const auto deadline = std::chrono::steady_clock::now() + m_quitPatience;
    while (unmuteLocked()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            leaveForTheNextLaunch(*m_owed);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Whether the unmute this process owes was answered since, as late answers tell, asking the
// server nothing; its backup then goes.
bool OutputMuter::unmuteLanded()
{
    const auto last = m_lastWrites.find(*m_owed);
    const OwedUnmute owed {m_devices.lateOutcome(*m_owed), last == m_lastWrites.end() || last->second};
    if (nextUnmuteStep(owed) != UnmuteStep::done)
        return false;
    removeBackup(*m_owed);
    m_owed.reset();
    return true;
}

bool OutputMuter::unmuteLocked()
{
    if (!m_owed)
        return false;
    if (settle(*m_owed, false))
        return true;
    m_owed.reset();
    return false;
}

// The backup stays in the settings, so that the next launch reads the device and unmutes it. The
// unmute goes out all the same, unless one is already on its way: PulseAudio carries out a gone
// client's calls, after the mute it holds; PipeWire drops them (and answers an unmute behind a mute
// it holds as applied without applying it), so nothing of its answer is taken.
void OutputMuter::leaveForTheNextLaunch(const QString& uid)
{
    const auto last = m_lastWrites.find(uid);
    const bool unmuteOnItsWay =
        pendingOrUnheard(m_devices.lateOutcome(uid)) && last != m_lastWrites.end() && !last->second;
    if (!unmuteOnItsWay)
        write(false, uid);
    qCWarning(lcOutputMute, "The sound server did not confirm the output's unmute; the next launch gives it.");
}

void OutputMuter::restoreLeftover()
{
    std::lock_guard lock(m_lock);
    if (!m_owed && !m_ending)
        restoreLeftoverLocked();
}

void OutputMuter::restoreLeftoverLocked()
{
    for (const QString& uid : storedBackups()) {
        if (m_ending)
            return; // the rest waits for the next launch
        if (uid != m_owed)
            settle(uid, true);
    }
}

// One step after another towards the device's sound (see nextUnmuteStep()); true while its unmute
// is still owed. The backup goes once the device reads unmuted or the unmute is applied; a device
// that a refused unmute left muted keeps it, for the next launch or mute.
bool OutputMuter::settle(const QString& uid, bool leftover)
{
    const auto last = m_lastWrites.find(uid);
    // What this process did not write to was muted by an earlier run.
    OwedUnmute owed {m_devices.lateOutcome(uid), last == m_lastWrites.end() || last->second};
    for (;;) {
        switch (nextUnmuteStep(owed)) {
        case UnmuteStep::read:
            owed.read = true;
            owed.muted = m_devices.isMuted(uid);
            owed.lastWrite = m_devices.lateOutcome(uid);
            break;
        case UnmuteStep::wait:
            return true;
        case UnmuteStep::done:
            removeBackup(uid);
            return false;
        case UnmuteStep::send:
            if (leftover)
                qCInfo(lcOutputMute, "Unmuting the output a previous run left muted.");
            switch (write(false, uid)) {
            case MuteOutcome::applied:
                removeBackup(uid);
                return false;
            case MuteOutcome::refused:
                qCCritical(lcOutputMute, "Couldn't unmute the output.");
                return false;
            case MuteOutcome::unknown:
                if (leftover)
                    qCWarning(lcOutputMute, "The output's unmute was not confirmed.");
                return true;
            }
        }
    }
}

MuteOutcome OutputMuter::write(bool muted, const QString& uid)
{
    m_lastWrites[uid] = muted;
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
