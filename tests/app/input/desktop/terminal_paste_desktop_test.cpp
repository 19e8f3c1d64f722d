#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

// Debian's xterm, whose shell writes the first `count` characters typed at its prompt to a file.
// xterm binds no Ctrl+Shift+V: it pastes PRIMARY with Shift+Insert.
class XtermPrompt {
public:
    explicit XtermPrompt(int count)
        : m_output(m_dir.filePath(QStringLiteral("typed")))
        , m_ready(m_dir.filePath(QStringLiteral("ready")))
    {
        const QString script
            = QStringLiteral("stty -icanon && touch '%3' && head -c %1 > '%2.part' && mv '%2.part' '%2'")
                  .arg(count)
                  .arg(m_output, m_ready);
        m_process.start(QStringLiteral("xterm"), {QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"), script});
    }
    ~XtermPrompt()
    {
        m_process.kill();
        m_process.waitForFinished(2000);
    }

    qint64 pid() const { return m_process.processId(); }
    // The shell reads each character as it is typed.
    bool ready() const { return QFile::exists(m_ready); }
    // What the shell read, once it has written all of it.
    std::optional<QString> typed() const
    {
        QFile file(m_output);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    }

private:
    QTemporaryDir m_dir;
    QString m_output;
    QString m_ready;
    QProcess m_process;
};

TEST(TerminalPasteDesktopTest, DictatedTextReachesAnXtermPromptAndBothSelectionsComeBack)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's clipboard"), QClipboard::Clipboard);
    clipboard->setText(QStringLiteral("the user's selection"), QClipboard::Selection);

    const QString dictated = QStringLiteral("echo ok");
    XtermPrompt xterm(int(dictated.size()));
    ASSERT_TRUE(test::spinUntil([&] { return xterm.ready(); }, 10000)) << "the xterm's shell never started";
    std::optional<FocusSnapshot> snapshot;
    ASSERT_TRUE(test::spinUntil(
        [&] {
            snapshot = test::finish(services.textIO.snapshot());
            return snapshot && snapshot->pid == xterm.pid();
        },
        10000))
        << "the xterm never had the focus";
    EXPECT_TRUE(snapshot->isTerminal);

    const InsertOutcome outcome = test::finish(services.textIO.insert(dictated, *snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste);
    EXPECT_TRUE(test::spinUntil([&] { return xterm.typed().has_value(); }, 5000));
    EXPECT_EQ(xterm.typed(), dictated);

    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(clipboard->text(QClipboard::Clipboard), QStringLiteral("the user's clipboard"));
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QStringLiteral("the user's selection"));
}

} // namespace
} // namespace ondrila
