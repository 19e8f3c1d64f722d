#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

constexpr int timeoutMs = 15000;
// A platform no application object can start on: Qt ends a process that makes one there.
const QString noPlatform = QStringLiteral("no-such-platform");

// The benchmarks' reference program launched in a runtime folder of its own on a platform.
class ReferenceAppTest : public testing::Test {
protected:
    void start(QProcess& process, const QString& platform, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(ONDRILA_REFERENCE_APP_PATH), arguments);
    }

    // Whether the process ended by itself with status 0.
    static bool endsCleanly(QProcess& process)
    {
        return process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    QTemporaryDir runtime;
};

// The reference is measured beside the program's "Open" (a second launch), so it must hand over as
// the program does: before it makes an application object. A later launch on a platform where none
// can be made still hands over and ends cleanly.
TEST_F(ReferenceAppTest, ALaterLaunchHandsOverBeforeMakingAnApplicationObject)
{
    ASSERT_TRUE(runtime.isValid());
    QProcess first;
    start(first, noPlatform);
    EXPECT_FALSE(endsCleanly(first)) << "the platform lets an application object start: the test shows nothing";

    QProcess running;
    start(running, QStringLiteral("offscreen"), {QStringLiteral("--report-ready")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.canReadLine(); }, timeoutMs)) << running.readAllStandardError().toStdString();
    ASSERT_TRUE(running.readLine().startsWith("ready "));

    QProcess later;
    start(later, noPlatform);
    EXPECT_TRUE(endsCleanly(later)) << later.readAllStandardError().toStdString();
    EXPECT_EQ(running.state(), QProcess::Running);

    running.terminate();
    running.waitForFinished(timeoutMs);
}

} // namespace
} // namespace ondrila
