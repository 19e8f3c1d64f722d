#include "tests/e2e/ondrila_program.h"

#include <QTest>

namespace ondrila::e2e {
namespace {

constexpr int startTimeoutMs = 15000;

} // namespace

OndrilaProgram::~OndrilaProgram()
{
    stop();
}

bool OndrilaProgram::start()
{
    if (!m_home.isValid() || !m_runtime.isValid()) {
        m_log = QStringLiteral("no temporary folders");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The sound server lives in the desktop's runtime folder; the program gets a runtime folder of
    // its own (single-instance socket) and is pointed at the server.
    const QString desktopRuntime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (!environment.contains(QStringLiteral("PULSE_SERVER")) && !desktopRuntime.isEmpty())
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + desktopRuntime
                                                               + QStringLiteral("/pulse/native"));
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    QObject::connect(&m_process, &QProcess::readyReadStandardError,
                     [this] { m_log += QString::fromUtf8(m_process.readAllStandardError()); });
    m_process.start(QStringLiteral(ONDRILA_APP_PATH), {QStringLiteral("--report-ready")});
    if (!m_process.waitForStarted(startTimeoutMs)
        || !QTest::qWaitFor([&] { return m_process.canReadLine(); }, startTimeoutMs)) {
        m_log += QStringLiteral("\n(the program did not report ready)");
        return false;
    }
    return m_process.readLine().startsWith("ready ");
}

void OndrilaProgram::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, 5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool OndrilaProgram::waitForLog(const QString& text, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_log.contains(text); }, timeoutMs);
}

} // namespace ondrila::e2e
