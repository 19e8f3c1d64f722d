#include "core/audio/output_muter.h"

#include "core/settings/typed_settings.h"
#include "platform/audio/fake/fake_output_devices.h"
#include "tests/core/audio/log_capture.h"
#include "tests/support/temp_settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

const QString speakers = QStringLiteral("spk");
const QString headphones = QStringLiteral("headphones");
const QString headset = QStringLiteral("usb-headset"); // connected only once plugged in
const QString leftoverLine = QStringLiteral("info: Unmuting the output a previous run left muted.");
const QString unmuteFailedLine = QStringLiteral("critical: Couldn't unmute the output.");
const QString unconfirmedLine = QStringLiteral("warning: The output's mute was not confirmed.");
const QString muteFailedLine = QStringLiteral("warning: Couldn't mute the output.");
const QString waitsLine = QStringLiteral("warning: The output's unmute waits for the sound server.");
const QString nextLaunchLine =
    QStringLiteral("warning: The sound server did not confirm the output's unmute; the next launch gives it.");

enum class Step {
    mute,
    unmute,
    unmuteForGood, // the program's end
    restore,
    switchToHeadphones,
    unplugSpeakers,
    plugInSpeakers, // the server gives them back their saved mute
    repairUnmute, // unmuting works again
    serverBack, // the sound server can be reached again
    serverGone, // the sound server can't be reached
    serverCatchesUp, // the stalled sound server applies and answers what it holds
    clientGivesUp, // the client's own time-out passes on what the stalled server holds
    catchUpAtTheNextDefaultRead,
    muteWillTimeOut, // the next mute is answered late, and applied before the next call
    serverRestartsAtTheNextRead, // losing what it held, and keeping the devices' mute
    plugInHeadset, // the server gives it back its saved mute
    userMutes, // the user mutes the speakers themselves
    processEnds, // the server drops the calls it holds, when it does that (PipeWire)
    relaunch, // a new process: a new muter on the settings as stored
    retry, // the owed unmute tried again, a while after the dictation
    serverStalls, // the sound server answers nothing from now on, until it catches up
};

enum class Servers {
    both,
    pulseAudio,
    pipeWire,
};

struct Row {
    const char* name = "";
    bool speakersMuted = false;
    std::optional<QString> backupAtLaunch = {}; // as the previous version kept it: one device
    QStringList backupsAtLaunch = {};
    bool muteRefused = false;
    bool muteTimesOut = false;
    bool goesAwayAtMute = false;
    bool goesAwayAtUnmute = false;
    bool appliesBeforeGoingAway = false;
    bool unmuteRefused = false;
    bool stallsAtMute = false;
    bool stallsAtUnmute = false;
    // The sound servers the row holds for: PulseAudio, and the fake answering as PipeWire's does.
    Servers servers = Servers::both;
    std::vector<Step> steps = {};
    // Afterwards:
    QStringList writes = {};
    QStringList backups = {};
    std::optional<bool> speakersMutedAfter = {};
    QStringList log = {};
};

QByteArray settingsJson(const Row& row)
{
    QStringList entries;
    if (row.backupAtLaunch)
        entries << u"\"outputMuteBackup.deviceUID\": \"%1\""_s.arg(*row.backupAtLaunch);
    if (!row.backupsAtLaunch.isEmpty())
        entries << u"\"outputMuteBackup.deviceUIDs\": [\"%1\"]"_s.arg(row.backupsAtLaunch.join(u"\", \""_s));
    return entries.isEmpty() ? QByteArray() : (u"{"_s + entries.join(u", "_s) + u"}"_s).toUtf8();
}

// Runs the row's steps against fake devices that answer as PulseAudio or as PipeWire does.
void runRow(const Row& row, bool likePipeWire)
{
    using enum Step;
    test::TempSettings settings(settingsJson(row));
    FakeOutputDevices devices;
    devices.mutedByUID = {{speakers, row.speakersMuted}, {headphones, false}};
    devices.defaultUID = speakers;
    devices.muteRefused = row.muteRefused;
    devices.muteTimesOut = row.muteTimesOut;
    devices.goesAwayAtMute = row.goesAwayAtMute;
    devices.goesAwayAtUnmute = row.goesAwayAtUnmute;
    devices.appliesBeforeGoingAway = row.appliesBeforeGoingAway;
    devices.unmuteRefused = row.unmuteRefused;
    devices.stallsAtMute = row.stallsAtMute;
    devices.stallsAtUnmute = row.stallsAtUnmute;
    devices.likePipeWire = likePipeWire;
    QSettings* store = &settings.store();
    auto muter = std::make_unique<OutputMuter>(devices, *store, std::chrono::milliseconds(0));
    test::LogCapture log("com.ondrila.app.output-mute");

    for (Step step : row.steps) {
        const int callsBefore = devices.calls;
        switch (step) {
        case mute:
            muter->muteOutput();
            break;
        case unmute:
            muter->unmute();
            EXPECT_LE(devices.calls - callsBefore, OutputMuter::unmuteCalls);
            break;
        case retry:
            muter->retryUnmute();
            EXPECT_LE(devices.calls - callsBefore, OutputMuter::unmuteCalls);
            break;
        case unmuteForGood:
            muter->unmuteForGood();
            EXPECT_LE(devices.calls - callsBefore, OutputMuter::quitCalls - 2);
            break;
        case restore:
            muter->restoreLeftover();
            break;
        case switchToHeadphones:
            devices.defaultUID = headphones;
            break;
        case unplugSpeakers:
            devices.mutedByUID.erase(speakers);
            break;
        case plugInSpeakers:
            devices.mutedByUID[speakers] = true;
            break;
        case repairUnmute:
            devices.unmuteRefused = false;
            break;
        case serverBack:
            devices.reachable = true;
            break;
        case serverGone:
            devices.reachable = false;
            break;
        case serverCatchesUp:
            devices.catchUp();
            break;
        case clientGivesUp:
            devices.clientGivesUp();
            break;
        case catchUpAtTheNextDefaultRead:
            devices.catchesUpAtDefaultRead = true;
            break;
        case muteWillTimeOut:
            devices.muteTimesOut = true;
            break;
        case serverRestartsAtTheNextRead:
            devices.restartsAtRead = true;
            break;
        case plugInHeadset:
            devices.mutedByUID[headset] = true;
            break;
        case userMutes:
            devices.mutedByUID[speakers] = true;
            break;
        case serverStalls:
            devices.stall();
            break;
        case processEnds:
            muter.reset();
            devices.clientGone();
            break;
        case relaunch:
            muter.reset();
            devices.clientGone();
            store = &settings.reread();
            muter = std::make_unique<OutputMuter>(devices, *store, std::chrono::milliseconds(0));
            break;
        }
    }

    const auto text = [](const QStringList& list) { return list.join(u" | "_s).toStdString(); };
    EXPECT_EQ(text(devices.writes), text(row.writes));
    const QSettings& stored = settings.reread();
    EXPECT_EQ(text(typedSettings::storedTextList(stored, OutputMuter::backupKey).value_or(QStringList())), text(row.backups));
    EXPECT_FALSE(stored.contains(OutputMuter::singleBackupKey));
    EXPECT_EQ(devices.isMuted(speakers), row.speakersMutedAfter);
    EXPECT_EQ(devices.isMuted(headphones), false) << "the headphones are never touched";
    EXPECT_EQ(text(log.lines()), text(row.log));
}

TEST(OutputMuterTest, MutesTheDefaultOutputOnceAndGivesTheSoundBack)
{
    using enum Step;
    const std::vector<Row> rows = {
        {.name = "mute, then unmute",
         .steps = {mute, unmute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false},
        {.name = "already muted by the user",
         .speakersMuted = true,
         .steps = {mute, unmute},
         .speakersMutedAfter = true},
        {.name = "two mutes mute once",
         .steps = {mute, mute},
         .writes = {u"mute spk"_s},
         .backups = {speakers},
         .speakersMutedAfter = true},
        {.name = "default output switched while muted",
         .steps = {mute, switchToHeadphones, unmute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false},
        {.name = "a refused mute keeps nothing: the user's own mute stays, at the end and at the next launch",
         .muteRefused = true,
         .steps = {mute, userMutes, unmute, unmuteForGood, relaunch, restore},
         .speakersMutedAfter = true,
         .log = {muteFailedLine}},
        {.name = "the server gone as the mute is sent, before it applied it: the device reads unmuted, and a mute the user makes afterwards stays",
         .goesAwayAtMute = true,
         .steps = {mute, serverBack, unmute, userMutes, unmuteForGood, relaunch, restore},
         .speakersMutedAfter = true,
         .log = {unconfirmedLine}},
        {.name = "the server restarted as the mute is sent, keeping it: undone at the unmute",
         .goesAwayAtMute = true,
         .appliesBeforeGoingAway = true,
         .steps = {mute, serverBack, unmute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine}},
        {.name = "the server gone as the mute is sent says nothing of it: a mute the device has at the unmute may be the program's, and is undone",
         .goesAwayAtMute = true,
         .steps = {mute, serverBack, userMutes, unmute},
         .writes = {u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine}},
        {.name = "the server restarted as the mute is sent, keeping it, and unreachable at the unmute: the next launch undoes it",
         .goesAwayAtMute = true,
         .appliesBeforeGoingAway = true,
         .steps = {mute, unmute, unmuteForGood, serverBack, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine, waitsLine, nextLaunchLine, leftoverLine}},
        {.name = "a mute sent as the server stalls, given up by the client and applied as the server resumes, is undone at the unmute",
         .stallsAtMute = true,
         .steps = {mute, clientGivesUp, serverCatchesUp, unmute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine}},
        {.name = "a mute sent as the server stalls, given up by the client and applied as the server resumes, is undone at the end",
         .stallsAtMute = true,
         .steps = {mute, clientGivesUp, serverCatchesUp, unmuteForGood, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine}},
        {.name = "the server stalls only at the unmute, whose read goes unanswered: the unmute stays owed, and a retry gives it once the server answers",
         .steps = {mute, serverStalls, unmute, retry, serverCatchesUp, retry},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine}},
        {.name = "the server stalls only at the unmute and answers again before the quit: the quit gives it",
         .steps = {mute, serverStalls, unmute, serverCatchesUp, unmuteForGood},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine}},
        {.name = "the server stalls only at the unmute and still at the quit: PulseAudio takes the unmute sent as the program ends",
         .servers = Servers::pulseAudio,
         .steps = {mute, serverStalls, unmute, unmuteForGood, processEnds, serverCatchesUp, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine, nextLaunchLine}},
        {.name = "the server stalls only at the unmute and still at the quit: PipeWire drops the unmute sent as the program ends, and the next launch gives it",
         .servers = Servers::pipeWire,
         .steps = {mute, serverStalls, unmute, unmuteForGood, processEnds, serverCatchesUp, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine, nextLaunchLine, leftoverLine}},
        {.name = "a retry after the next dictation's mute leaves the output muted for it",
         .steps = {mute, serverStalls, unmute, serverCatchesUp, mute, retry},
         .writes = {u"mute spk"_s},
         .backups = {speakers},
         .speakersMutedAfter = true,
         .log = {waitsLine}},
        {.name = "the server gone at the unmute and back later: a retry gives it",
         .steps = {mute, serverGone, unmute, serverBack, retry},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine}},
        {.name = "the server restarts at the unmute, keeping the device's mute: the unmute goes on the new connection",
         .steps = {mute, serverRestartsAtTheNextRead, unmute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false},
        {.name = "a mute the stalled server still holds at the unmute: the unmute waits for its answer (PipeWire would drop one sent behind it), and a retry gives it",
         .stallsAtMute = true,
         .steps = {mute, unmute, retry, serverCatchesUp, retry},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine, waitsLine}},
        {.name = "a mute the stalled server still holds at the end: the unmute sent behind it as the program ends lands after it on PulseAudio",
         .stallsAtMute = true,
         .servers = Servers::pulseAudio,
         .steps = {mute, unmuteForGood, processEnds, serverCatchesUp, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine, nextLaunchLine}},
        {.name = "a mute the stalled server still holds at the end: PipeWire drops both with the program",
         .stallsAtMute = true,
         .servers = Servers::pipeWire,
         .steps = {mute, unmuteForGood, processEnds, serverCatchesUp, relaunch, restore},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine, nextLaunchLine}},
        {.name = "a mute the stalled server still holds through the quit of a process that goes on: PulseAudio applies the unmute sent behind it",
         .stallsAtMute = true,
         .servers = Servers::pulseAudio,
         .steps = {mute, unmute, unmuteForGood, serverCatchesUp, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine, waitsLine, nextLaunchLine}},
        {.name = "a mute the stalled server still holds through the quit of a process that goes on: PipeWire answers the unmute sent behind it as applied and drops it, and the next launch gives it",
         .stallsAtMute = true,
         .servers = Servers::pipeWire,
         .steps = {mute, unmute, unmuteForGood, serverCatchesUp, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine, waitsLine, nextLaunchLine, leftoverLine}},
        {.name = "a mute held by the stalled server and refused as it catches up keeps nothing: the user's own mute stays",
         .stallsAtMute = true,
         .steps = {mute, unplugSpeakers, serverCatchesUp, userMutes, unmute, unmuteForGood, relaunch, restore},
         .speakersMutedAfter = true,
         .log = {unconfirmedLine}},
        {.name = "a refused mute keeps the leftover of an absent device",
         .backupAtLaunch = headset,
         .muteRefused = true,
         .steps = {mute},
         .backups = {headset},
         .speakersMutedAfter = false,
         .log = {muteFailedLine}},
        {.name = "a mute that timed out and landed later is undone",
         .muteTimesOut = true,
         .steps = {mute, unmute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine}},
        {.name = "a mute that timed out and landed later is undone at the end",
         .muteTimesOut = true,
         .steps = {mute, unmuteForGood},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine}},
        {.name = "a mute that timed out, then a kill: the next launch undoes it",
         .muteTimesOut = true,
         .steps = {mute, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unconfirmedLine, leftoverLine}},
        {.name = "a failed unmute keeps the backup",
         .unmuteRefused = true,
         .steps = {mute, unmute},
         .writes = {u"mute spk"_s},
         .backups = {speakers},
         .speakersMutedAfter = true,
         .log = {unmuteFailedLine}},
        {.name = "device gone before the unmute",
         .steps = {mute, unplugSpeakers, unmute},
         .writes = {u"mute spk"_s},
         .backups = {speakers},
         .log = {waitsLine}},
        {.name = "restore while muting does nothing",
         .steps = {mute, restore},
         .writes = {u"mute spk"_s},
         .backups = {speakers},
         .speakersMutedAfter = true},
        {.name = "killed while muting",
         .steps = {mute, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {leftoverLine}},
        {.name = "leftover with the device present",
         .speakersMuted = true,
         .backupAtLaunch = speakers,
         .steps = {restore},
         .writes = {u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {leftoverLine}},
        {.name = "leftover unmuted by hand meanwhile",
         .backupAtLaunch = speakers,
         .steps = {restore},
         .speakersMutedAfter = false},
        {.name = "leftover with the device absent",
         .backupAtLaunch = headset,
         .steps = {restore},
         .backups = {headset},
         .speakersMutedAfter = false},
        {.name = "leftover whose unmute fails",
         .speakersMuted = true,
         .backupAtLaunch = speakers,
         .unmuteRefused = true,
         .steps = {restore},
         .backups = {speakers},
         .speakersMutedAfter = true,
         .log = {leftoverLine, unmuteFailedLine}},
        {.name = "a failed unmute is retried at the next launch",
         .unmuteRefused = true,
         .steps = {mute, unmute, repairUnmute, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {unmuteFailedLine, leftoverLine}},
        {.name = "leftover settled by the next mute",
         .speakersMuted = true,
         .backupAtLaunch = speakers,
         .steps = {mute},
         .writes = {u"unmute spk"_s, u"mute spk"_s},
         .backups = {speakers},
         .speakersMutedAfter = true,
         .log = {leftoverLine}},
        {.name = "a mute after the end's unmute leaves the sound on",
         .steps = {mute, unmuteForGood, mute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false},
        {.name = "a mute asked for before the end and made after it leaves the sound on",
         .steps = {unmuteForGood, mute},
         .speakersMutedAfter = false},
        {.name = "leftover of an absent device kept beside the next mute, in the list that replaces the single key",
         .backupAtLaunch = headset,
         .steps = {mute},
         .writes = {u"mute spk"_s},
         .backups = {headset, speakers},
         .speakersMutedAfter = true},
        {.name = "leftover of an absent device outlives a mute of another, and is undone once it is back",
         .backupAtLaunch = headset,
         .steps = {mute, unmute, relaunch, restore, plugInHeadset, mute},
         .writes = {u"mute spk"_s, u"unmute spk"_s, u"unmute usb-headset"_s, u"mute spk"_s},
         .backups = {speakers},
         .speakersMutedAfter = true,
         .log = {leftoverLine}},
        {.name = "leftover of an absent device outlives a mute of another, and is undone at the launch that finds it",
         .backupAtLaunch = headset,
         .steps = {mute, unmute, plugInHeadset, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s, u"unmute usb-headset"_s},
         .speakersMutedAfter = false,
         .log = {leftoverLine}},
        {.name = "every device owed from before is undone, in the list's order",
         .speakersMuted = true,
         .backupsAtLaunch = {headset, speakers},
         .steps = {plugInHeadset, restore},
         .writes = {u"unmute usb-headset"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {leftoverLine, leftoverLine}},
        {.name = "an unmute that timed out and landed later takes its backup: the user's mute afterwards stays at the next mute",
         .stallsAtUnmute = true,
         .steps = {mute, unmute, serverCatchesUp, userMutes, mute, unmute},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = true,
         .log = {waitsLine}},
        {.name = "an unmute that timed out and landed later takes its backup: the user's mute afterwards stays at the next launch",
         .stallsAtUnmute = true,
         .steps = {mute, unmute, serverCatchesUp, userMutes, unmuteForGood, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = true,
         .log = {waitsLine}},
        {.name = "an unmute given up by the client and applied as the server resumes takes its backup once the device reads: the user's mute afterwards stays",
         .stallsAtUnmute = true,
         .steps = {mute, unmute, clientGivesUp, serverCatchesUp, userMutes, mute, unmute, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = true,
         .log = {waitsLine}},
        {.name = "an unmute held by the stalled server and refused as it catches up is sent again at a retry",
         .stallsAtUnmute = true,
         .steps = {mute, unmute, unplugSpeakers, serverCatchesUp, plugInSpeakers, retry},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine}},
        {.name = "an unmute lost with the server, which restarted before applying it, is sent again at a retry",
         .goesAwayAtUnmute = true,
         .steps = {mute, unmute, serverBack, retry},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine}},
        {.name = "a file with both the single key and the list keeps both",
         .speakersMuted = true,
         .backupAtLaunch = headset,
         .backupsAtLaunch = {speakers},
         .steps = {restore},
         .writes = {u"unmute spk"_s},
         .backups = {headset},
         .speakersMutedAfter = false,
         .log = {leftoverLine}},
        {.name = "an unmute still unanswered is not sent again, and its backup waits for it",
         .stallsAtUnmute = true,
         .steps = {mute, unmute, mute, restore, serverCatchesUp},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .backups = {speakers},
         .speakersMutedAfter = false,
         .log = {waitsLine}},
        {.name = "an unmute still unanswered at the end: the next launch finds the device unmuted",
         .stallsAtUnmute = true,
         .steps = {mute, unmute, unmuteForGood, serverCatchesUp, relaunch, restore},
         .writes = {u"mute spk"_s, u"unmute spk"_s},
         .speakersMutedAfter = false,
         .log = {waitsLine, nextLaunchLine}},
    };
    for (const Row& row : rows) {
        for (const bool likePipeWire : {false, true}) {
            if (row.servers == (likePipeWire ? Servers::pulseAudio : Servers::pipeWire))
                continue;
            SCOPED_TRACE(likePipeWire ? "PipeWire" : "PulseAudio");
            SCOPED_TRACE(row.name);
            runRow(row, likePipeWire);
        }
    }
}

// The quit waits for the work under way, then unmutes. Against a slow server, where every call
// takes its full time, the calls from the stop to the unmute's end are what the quit waits.
TEST(OutputMuterTest, TheQuitEndsWithinItsCallsWhereverItFindsTheMuteUnderWay)
{
    const QStringList owed = {u"dock"_s, u"hdmi"_s, headset, headphones};
    const auto run = [&](std::optional<int> stopAtCall) {
        test::TempSettings settings(u"{\"outputMuteBackup.deviceUIDs\": [\"%1\"]}"_s.arg(owed.join(u"\", \""_s)).toUtf8());
        FakeOutputDevices devices;
        devices.defaultUID = speakers;
        devices.mutedByUID = {{speakers, false}};
        for (const QString& uid : owed)
            devices.mutedByUID[uid] = true;
        OutputMuter muter(devices, settings.store());
        devices.onCall = [&] {
            if (devices.calls == stopAtCall)
                muter.stopMuting();
        };
        muter.muteOutput();
        muter.unmuteForGood();
        if (stopAtCall) {
            EXPECT_LE(devices.calls - *stopAtCall + 1, OutputMuter::quitCalls);
        }
        EXPECT_EQ(devices.mutedByUID[speakers], false) << "the sound as it was";
        // A device not reached yet is still owed.
        QStringList stillMuted;
        for (const QString& uid : owed) {
            if (devices.mutedByUID[uid])
                stillMuted << uid;
        }
        EXPECT_EQ(typedSettings::storedTextList(settings.reread(), OutputMuter::backupKey).value_or(QStringList()),
                  stillMuted);
        return devices.calls;
    };
    const int uncut = run(std::nullopt);
    for (int stopAtCall = 1; stopAtCall <= uncut; ++stopAtCall) {
        SCOPED_TRACE(stopAtCall);
        run(stopAtCall);
    }
}

TEST(OutputMuterTest, TheUnmuteIsOwedInTheSettingsFileBeforeTheMuteIsSent)
{
    test::TempSettings settings;
    FakeOutputDevices devices;
    devices.mutedByUID = {{speakers, false}};
    devices.defaultUID = speakers;
    QStringList owedAtTheLastCall;
    devices.onCall = [&] {
        const QSettings file(settings.path(), settings.store().format());
        owedAtTheLastCall = typedSettings::storedTextList(file, OutputMuter::backupKey).value_or(QStringList());
    };
    OutputMuter(devices, settings.store()).muteOutput();
    ASSERT_EQ(devices.writes, QStringList{u"mute spk"_s});
    EXPECT_EQ(owedAtTheLastCall, QStringList{speakers}) << "a process killed right after the mute would leave it for good";
}

TEST(OutputMuterTest, AnUnmuteThatCantBeKeptStopsTheMute)
{
    // A settings folder that can't be made, even by root: a plain file stands in its way.
    QTemporaryDir folder;
    QFile blocker(folder.filePath(u"settings"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = folder.filePath(u"settings/ondrila.json"_s);
    const QSettings unwritable(path, test::TempSettings().store().format());
    FakeOutputDevices devices;
    devices.mutedByUID = {{speakers, false}};
    devices.defaultUID = speakers;
    test::LogCapture log("com.ondrila.app.output-mute");

    OutputMuter muter(devices, unwritable);
    muter.muteOutput();
    muter.unmute();
    EXPECT_TRUE(devices.writes.isEmpty());
    EXPECT_EQ(devices.mutedByUID[speakers], false);
    EXPECT_EQ(log.lines(), QStringList({u"warning: Couldn't keep the list of outputs to unmute: %1 can't be written."_s.arg(path),
                                        u"warning: The output is not muted, as its unmute can't be kept."_s}));
}

// Counts the deferred saves a settings object runs on its own thread.
class SaveCounter : public QObject {
public:
    explicit SaveCounter(QSettings& settings) { settings.installEventFilter(this); }
    int saves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        saves += event->type() == QEvent::UpdateRequest;
        return false;
    }
};

TEST(OutputMuterTest, TheSoundThreadLeavesTheApplicationsSettingsObjectAlone)
{
    // The muter runs on the sound server's thread; the settings object it is given belongs to
    // the GUI thread, which must not be left a save of the muter's to run.
    test::TempSettings settings;
    FakeOutputDevices devices;
    devices.mutedByUID = {{speakers, false}};
    devices.defaultUID = speakers;
    OutputMuter muter(devices, settings.store());
    SaveCounter counter(settings.store());

    std::thread([&] { muter.muteOutput(); }).join();
    EXPECT_EQ(typedSettings::storedTextList(settings.reread(), OutputMuter::backupKey), QStringList{speakers});
    std::thread([&] { muter.unmute(); }).join();
    EXPECT_FALSE(settings.reread().contains(OutputMuter::backupKey));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.saves, 0);
}

} // namespace
} // namespace ondrila
