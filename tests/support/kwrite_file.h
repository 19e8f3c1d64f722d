#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace ondrila::test {

// How KWrite looks: its editor's font ("DejaVu Sans,14", its own monospaced one if empty), and
// KDE's own file dialogs, as on KDE's desktop (through KDE's Qt platform theme) rather than Qt's.
struct KWriteLook {
    QString font;
    bool kdeDialogs = false;
};

// KWrite, KDE's text editor (Qt 5, KDE Frameworks 5: its editor is Kate's), with a file of its
// own, on the accessibility bus as every Qt program of the tests.
class KWriteFile {
public:
    explicit KWriteFile(const QString& text, const KWriteLook& look = {})
        : m_path(m_dir.filePath(QStringLiteral("notes.txt")))
    {
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        file.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        if (!look.font.isEmpty()) {
            const QString config = m_dir.filePath(QStringLiteral("config"));
            QDir().mkpath(config);
            QFile settings(config + QStringLiteral("/kwriterc"));
            if (settings.open(QIODevice::WriteOnly))
                settings.write("[KTextEditor Renderer]\nFont=" + look.font.toUtf8() + ",-1,5,50,0,0,0,0,0\n");
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        }
        if (look.kdeDialogs)
            environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("kde"));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral("kwrite"), {m_path});
    }
    ~KWriteFile()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }

    qint64 pid() const { return m_process.processId(); }
    // Types keys into the editor's window, which has the focus ("ctrl+End", "shift+Home").
    static bool key(const QString& keys)
    {
        return QProcess::execute(QStringLiteral("xdotool"), QStringList {QStringLiteral("key")} + keys.split(u' ')) == 0;
    }
    // Saves the file (Ctrl+S) and reads what it holds, without the line end KWrite puts last.
    std::optional<QString> save() const
    {
        if (!key(QStringLiteral("ctrl+s")))
            return std::nullopt;
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith(u'\n'))
            text.chop(1);
        return text;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QProcess m_process;
};

} // namespace ondrila::test
