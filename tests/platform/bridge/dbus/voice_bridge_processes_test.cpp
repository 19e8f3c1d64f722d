#include "core/bridge/voice_bridge_host.h"
#include "platform/bridge/dbus/dbus_bridge_doorbells.h"
#include "platform/bridge/runtime/runtime_bridge_suite.h"
#include "tests/support/private_bus.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>

namespace ondrila {
namespace {

using Phase = VoiceState::Phase;

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// A host in this process and ondrila-voice children, on the session bus and in a runtime
// directory of the test's own.
class VoiceBridgeProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "needs a D-Bus session bus";
        const PrivateFolder folder = ensurePrivateFolder(runtime.filePath(QStringLiteral("ondrila")));
        ASSERT_TRUE(folder.ok());
        statePath = folder.path + QStringLiteral("/voice.state");
        commandPath = folder.path + QStringLiteral("/voice.command");
        store = std::make_shared<VoiceBridgeStore>(std::make_shared<RuntimeBridgeSuite>(folder.path),
                                                   std::make_shared<DBusBridgeDoorbells>());
        host = std::make_unique<VoiceBridgeHost>(store);
        host->onCommand = [this](const VoiceCommand& command) {
            commands.push_back(command);
            if (onCommand)
                onCommand(command);
        };
        heartbeat.setInterval(250);
        QObject::connect(&heartbeat, &QTimer::timeout, [this] { publish(current.seq, current.phase); });
    }

    void publish(qint64 seq, Phase phase, std::optional<VoiceResult> result = std::nullopt)
    {
        current = {seq, phase, VoiceMode::dictate, 0.5f, AuthTime::now(), std::nullopt, std::move(result), std::nullopt};
        host->publish(current);
    }

    std::unique_ptr<QProcess> launch(const QStringList& arguments, bool withRuntime = true,
                                     const QString& busAddress = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!busAddress.isEmpty())
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        if (withRuntime)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        else
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(ONDRILA_VOICE_APP_PATH), arguments);
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    // Waits for the child while this process's event loop runs the host.
    static Outcome finish(QProcess& process)
    {
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 15000)) {
            process.kill();
            process.waitForFinished(2000);
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

    Outcome run(const QStringList& arguments, bool withRuntime = true) { return finish(*launch(arguments, withRuntime)); }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir runtime;
    QString statePath;
    QString commandPath;
    std::shared_ptr<VoiceBridgeStore> store;
    std::unique_ptr<VoiceBridgeHost> host;
    std::vector<VoiceCommand> commands;
    std::function<void(const VoiceCommand&)> onCommand;
    VoiceState current;
    QTimer heartbeat;
};

TEST_F(VoiceBridgeProcessesTest, AStartRunsTheHostsSessionToItsResult)
{
    onCommand = [this](const VoiceCommand& command) {
        publish(command.seq, Phase::starting);
        publish(command.seq, Phase::listening);
        heartbeat.start();
        // Listening for longer than a watchdog tick, then transcribing and the result.
        QTimer::singleShot(1500, [this, seq = command.seq] {
            heartbeat.stop();
            publish(seq, Phase::transcribing);
            QTimer::singleShot(100, [this, seq] { publish(seq, Phase::result, VoiceResult {QStringLiteral("Grüße, world"), 2, 1500}); });
        });
    };
    const Outcome outcome = run({QStringLiteral("start")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, QStringLiteral("Grüße, world\n"));
    EXPECT_EQ(outcome.err, QStringLiteral("starting\nlistening\ntranscribing\nidle\n"));
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, VoiceCommand::Kind::start);
    EXPECT_EQ(commands[0].mode, VoiceMode::dictate);
}

TEST_F(VoiceBridgeProcessesTest, AStopFromAThirdProcessReachesTheSessionItJoins)
{
    onCommand = [this](const VoiceCommand& command) {
        if (command.kind == VoiceCommand::Kind::start) {
            publish(command.seq, Phase::listening);
            heartbeat.start();
        } else if (command.kind == VoiceCommand::Kind::stop) {
            heartbeat.stop();
            publish(command.seq, Phase::result, VoiceResult {QStringLiteral("stopped here"), 2, 800});
        }
    };
    const std::unique_ptr<QProcess> session = launch({QStringLiteral("start"), QStringLiteral("--mode"), QStringLiteral("ask")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !commands.empty(); }, 10000));
    EXPECT_EQ(commands[0].mode, VoiceMode::ask);

    const Outcome stop = run({QStringLiteral("stop")});
    EXPECT_EQ(stop.exitCode, 0) << stop.err.toStdString();
    const Outcome started = finish(*session);
    EXPECT_EQ(started.exitCode, 0) << started.err.toStdString();
    EXPECT_EQ(started.out, QStringLiteral("stopped here\n"));
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].kind, VoiceCommand::Kind::stop);
    EXPECT_EQ(commands[1].seq, commands[0].seq);

    const Outcome none = run({QStringLiteral("cancel")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, QStringLiteral("No voice session is running.\n"));
}

TEST_F(VoiceBridgeProcessesTest, AnInterruptedStartCancelsItsSession)
{
    onCommand = [this](const VoiceCommand& command) {
        if (command.kind == VoiceCommand::Kind::start) {
            publish(command.seq, Phase::listening);
            heartbeat.start();
        }
    };
    const std::unique_ptr<QProcess> session = launch({QStringLiteral("start")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return session->readAllStandardError().contains("listening"); }, 10000));
    ::kill(pid_t(session->processId()), SIGINT);
    const Outcome outcome = finish(*session);
    EXPECT_EQ(outcome.exitCode, 130);
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands.size() == 2; }, 5000));
    EXPECT_EQ(commands[1].kind, VoiceCommand::Kind::cancel);
    EXPECT_EQ(commands[1].seq, commands[0].seq);
}

TEST_F(VoiceBridgeProcessesTest, AHostThatFallsSilentWhileListeningFailsTheSession)
{
    onCommand = [this](const VoiceCommand& command) { publish(command.seq, Phase::listening); };
    const Outcome outcome = run({QStringLiteral("start")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.err.endsWith(QStringLiteral("failed: appStopped\n"))) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.isEmpty());
}

TEST_F(VoiceBridgeProcessesTest, AHostThatAnswersAndGoesAwayEndsTheStartWithinItsTimeout)
{
    onCommand = [this](const VoiceCommand& command) {
        publish(command.seq, Phase::starting);
        QTimer::singleShot(0, [this] { host.reset(); }); // after its handler has returned
    };
    const Outcome outcome = run({QStringLiteral("start"), QStringLiteral("--timeout"), QStringLiteral("1.5")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err, QStringLiteral("starting\nOndrila's voice host answered but did not start listening within 1.5 s.\n"))
        << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.isEmpty());
    // Given up on, the session is cancelled, so a host that was only slow does not go on without it.
    EXPECT_TRUE(contents(commandPath).contains(R"("kind":"cancel")")) << contents(commandPath).toStdString();
}

TEST_F(VoiceBridgeProcessesTest, NoHostMeansNoAnswer)
{
    host.reset();
    const Outcome outcome = run({QStringLiteral("start"), QStringLiteral("--timeout"), QStringLiteral("0.5")});
    EXPECT_EQ(outcome.exitCode, 4);
    EXPECT_TRUE(outcome.err.endsWith(QStringLiteral("No Ondrila voice host answered.\n"))) << outcome.err.toStdString();
}

// The session bus stops answering (stopped, as a hung daemon would be) while a start waits for
// its host: the start's ending still waits no longer than the command's timeout for the bus.
TEST_F(VoiceBridgeProcessesTest, AStalledBusDelaysTheEndingByTheTimeoutAtMost)
{
    host.reset();
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "needs dbus-daemon";
    const std::unique_ptr<QProcess> start =
        launch({QStringLiteral("start"), QStringLiteral("--timeout"), QStringLiteral("2")}, true, bus.address);
    QByteArray err;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (err += start->readAllStandardError()).contains("starting"); }, 10000));
    ASSERT_EQ(::kill(pid_t(bus.pid()), SIGSTOP), 0);
    QElapsedTimer waited;
    waited.start();
    const bool ended = QTest::qWaitFor([&] { return start->state() == QProcess::NotRunning; }, 15000);
    const qint64 endedAfter = waited.elapsed();
    ::kill(pid_t(bus.pid()), SIGCONT);
    if (!ended) {
        start->kill();
        start->waitForFinished(5000);
    }
    EXPECT_TRUE(ended) << "still running " << endedAfter << " ms after the bus stopped";
    EXPECT_EQ(start->exitCode(), 4);
    EXPECT_TRUE(start->readAllStandardError().endsWith("No Ondrila voice host answered.\n"));
}

TEST_F(VoiceBridgeProcessesTest, StatusShowsAFreshStateAFieldALine)
{
    publish(31, Phase::listening);
    heartbeat.start(); // as a listening host beats, however long the child takes to look
    const Outcome outcome = run({QStringLiteral("status")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.startsWith(QStringLiteral("seq: 31\nphase: listening\nmode: dictate\nlevel: 0.5\nheartbeat: ")))
        << outcome.out.toStdString();
}

TEST_F(VoiceBridgeProcessesTest, EachBadStateGetsItsOneLineAndNothingIsWritten)
{
    // "HEARTBEAT" becomes the time of writing, minus the case's age.
    const QByteArray fresh = R"({"seq":1,"phase":"idle","mode":"dictate","level":0,"heartbeat":HEARTBEAT})";
    const QByteArray stale = R"({"seq":1,"phase":"listening","mode":"dictate","level":0,"heartbeat":HEARTBEAT})";
    struct Case {
        const char* what;
        QByteArray content;
        mode_t mode;
        bool link;
        int exitCode;
        QString line; // a pattern for the whole line
        double age = 0;
    };
    const Case cases[] = {
        {"malformed", R"({"seq":1,"phase":"paused","mode":"dictate","level":0,"heartbeat":1})", 0600, false, 3,
         QRegularExpression::escape(statePath + QStringLiteral(": is not a valid record (phase: unknown value)"))},
        {"not JSON", "{", 0600, false, 3,
         QRegularExpression::escape(statePath + QStringLiteral(": is not a valid record (not valid JSON")) + QStringLiteral(".*")},
        {"open to others", fresh, 0644, false, 3,
         QRegularExpression::escape(statePath + QStringLiteral(": is open to other users (mode must be 0600)"))},
        {"a link", fresh, 0600, true, 3,
         QRegularExpression::escape(statePath + QStringLiteral(": is a link, not a regular file"))},
        // Seconds may pass before the child looks.
        {"stale", stale, 0600, false, 1,
         QRegularExpression::escape(QStringLiteral("Ondrila's voice host isn't running (last heard 10"))
             + QStringLiteral("[0-9]") + QRegularExpression::escape(QStringLiteral(" s ago).")),
         100},
    };
    for (const Case& c : cases) {
        const QString file = c.link ? runtime.filePath(QStringLiteral("target")) : statePath;
        const QByteArray content =
            QByteArray(c.content).replace("HEARTBEAT", QByteArray::number(AuthTime::now().secondsSince2001 - c.age, 'f', 3));
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(content);
        }
        ::chmod(QFile::encodeName(file).constData(), c.mode);
        if (c.link) {
            ASSERT_TRUE(QFile::link(file, statePath));
        }
        for (const QString& command : {QStringLiteral("status"), QStringLiteral("start"), QStringLiteral("stop")}) {
            if (c.exitCode != 3 && command != u"status")
                continue;
            const Outcome outcome = run({command});
            EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what << " " << command.toStdString();
            const QRegularExpression line(QStringLiteral("^%1\n$").arg(c.line));
            EXPECT_TRUE(line.match(outcome.err).hasMatch()) << c.what << ": " << outcome.err.toStdString();
            EXPECT_EQ(contents(statePath), content) << c.what;
            EXPECT_FALSE(QFile::exists(commandPath)) << c.what;
        }
        QFile::remove(statePath);
        QFile::remove(file);
    }
    EXPECT_TRUE(commands.empty());
}

TEST_F(VoiceBridgeProcessesTest, NoRuntimeDirectoryAndBadArgumentsAreRefused)
{
    const Outcome noRuntime = run({QStringLiteral("status")}, false);
    EXPECT_EQ(noRuntime.exitCode, 3);
    EXPECT_EQ(noRuntime.err, QStringLiteral("runtime directory: XDG_RUNTIME_DIR is not set\n"));

    for (const QStringList& arguments : {QStringList {}, QStringList {QStringLiteral("pause")},
                                         QStringList {QStringLiteral("start"), QStringLiteral("--mode"), QStringLiteral("shout")},
                                         QStringList {QStringLiteral("start"), QStringLiteral("--timeout")},
                                         QStringList {QStringLiteral("status"), QStringLiteral("--mode"), QStringLiteral("ask")}}) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(outcome.err.startsWith(QStringLiteral("usage: ondrila-voice"))) << arguments.join(u' ').toStdString();
    }

    // Past 2,147,483 s the timer's milliseconds would overflow.
    for (const QString& timeout : {QStringLiteral("1e10"), QStringLiteral("3600.5"), QStringLiteral("0"), QStringLiteral("0.0001"),
                                   QStringLiteral("-1"), QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("soon")}) {
        const Outcome outcome = run({QStringLiteral("start"), QStringLiteral("--timeout"), timeout});
        EXPECT_EQ(outcome.exitCode, 2) << timeout.toStdString();
        EXPECT_EQ(outcome.err, QStringLiteral("--timeout takes seconds from 0.001 to 3600, not \"%1\".\n").arg(timeout))
            << outcome.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(commandPath));
}

} // namespace
} // namespace ondrila
