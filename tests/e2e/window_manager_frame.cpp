#include "tests/e2e/window_manager_frame.h"

#include "tests/support/spin_until.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <algorithm>

namespace ondrila::e2e {
namespace {

// openbox's own theme, which the frame's theme takes its colours and fonts from.
const QString baseTheme = QStringLiteral("/usr/share/themes/Clearlooks/openbox-3/themerc");

// The theme openbox has loaded, as it names it on the root window.
QString loadedTheme()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_OB_THEME")});
    xprop.waitForFinished(5000);
    // _OB_THEME(UTF8_STRING) = "<name>"
    const QString answer = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = answer.indexOf(u'"');
    const qsizetype last = answer.lastIndexOf(u'"');
    return first >= 0 && last > first ? answer.mid(first + 1, last - first - 1) : QString();
}

// The configuration with its theme's name (openbox takes a folder's path as well) replaced.
QByteArray withTheme(QByteArray configuration, const QString& theme)
{
    const qsizetype section = configuration.indexOf("<theme>");
    const qsizetype start = section < 0 ? -1 : configuration.indexOf("<name>", section);
    const qsizetype end = start < 0 ? -1 : configuration.indexOf("</name>", start);
    if (end < 0)
        return {};
    const qsizetype from = start + qsizetype(qstrlen("<name>"));
    return configuration.replace(from, end - from, theme.toUtf8());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::optional<WindowManagerFrame::Frame> WindowManagerFrame::fromEnvironment()
{
    const QStringList parts = qEnvironmentVariable("ONDRILA_TEST_WM_FRAME").split(u',', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    return Frame {parts[0].toInt(), parts.size() > 1 ? parts[1].toInt() : 0};
}

WindowManagerFrame::~WindowManagerFrame()
{
    if (m_configBefore)
        configure(m_configPath, *m_configBefore, m_themeBefore);
}

bool WindowManagerFrame::apply(Frame frame, QString& why)
{
    m_configPath = qEnvironmentVariable("ONDRILA_TEST_WM_CONFIG");
    const QByteArray configuration = readAll(m_configPath);
    const QByteArray base = readAll(baseTheme);
    if (configuration.isEmpty() || base.isEmpty() || !m_theme.isValid()) {
        why = QStringLiteral("the window manager runs without a configuration of the tests' (ONDRILA_TEST_WM_CONFIG), or "
                             "without its theme ")
              + baseTheme;
        return false;
    }
    // The frame is the border and the padding between it and the window; no grip below.
    const int border = std::min(frame.side, 2);
    QByteArray theme = base;
    theme += QStringLiteral("\nborder.width: %1\nwindow.client.padding.width: %2\nwindow.client.padding.height: %2\n"
                            "window.handle.width: 0\n")
                 .arg(border)
                 .arg(frame.side - border)
                 .toUtf8();
    if (frame.titlePadding > 0)
        theme += QStringLiteral("padding.height: %1\n").arg(frame.titlePadding).toUtf8();
    QDir(m_theme.path()).mkpath(QStringLiteral("openbox-3"));
    QFile themeFile(m_theme.filePath(QStringLiteral("openbox-3/themerc")));
    if (!themeFile.open(QIODevice::WriteOnly) || themeFile.write(theme) != theme.size()) {
        why = QStringLiteral("the frame's theme could not be written");
        return false;
    }
    themeFile.close();
    m_themeBefore = loadedTheme();
    m_configBefore = configuration;
    if (!configure(m_configPath, withTheme(configuration, m_theme.path()), m_theme.path())) {
        why = QStringLiteral("the window manager did not take the frame's theme up");
        return false;
    }
    return true;
}

bool WindowManagerFrame::configure(const QString& path, const QByteArray& configuration, const QString& theme)
{
    QFile file(path);
    if (configuration.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(configuration) != configuration.size())
        return false;
    file.close();
    if (QProcess::execute(QStringLiteral("openbox"), {QStringLiteral("--reconfigure")}) != 0)
        return false;
    // As long as a busy two-core machine may take to reach the window manager.
    return test::spinUntil([&] { return loadedTheme() == theme; }, 20000, 50);
}

} // namespace ondrila::e2e
