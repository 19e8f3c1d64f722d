#include "app/input/own_text_field.h"
#include "app/input/pasteboard.h"
#include "app/input/text_io.h"
#include "platform/pasteboard/x11/x11_clipboard_reader.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/support/field_app.h"
#include "tests/core/async/task_wait.h"
#include "tests/support/spin_until.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <signal.h>

#include "tests/support/hung_clipboard_owner.h" // last: Xlib's macros

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using test::finish;
using test::DesktopTextIO;

void setClipboard(const QString& format, const QByteArray& bytes)
{
    auto* mime = new QMimeData;
    mime->setData(format, bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
}

class TextIODesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.start()) << "needs the text-field program";
        setClipboard(QStringLiteral("text/plain"), "A");
    }

    void TearDown() override
    {
        QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
        EXPECT_TRUE(test::finishes(restored));
    }

    FocusSnapshot focus(const QString& field, const QString& text, TextRange selection, test::FieldApp& target)
    {
        return services.focus(target, field, text, selection);
    }
    FocusSnapshot focus(const QString& field, const QString& text, TextRange selection)
    {
        return services.focus(app, field, text, selection);
    }

    bool fieldShows(const QString& field, const QString& text)
    {
        return QTest::qWaitFor([&] { return app.text(field) == text; }, 5000);
    }

    DesktopTextIO& services = DesktopTextIO::instance();
    TextIO& textIO = services.textIO;
    test::FieldApp app;
};

TEST_F(TextIODesktopTest, SnapshotOfASelectionInAnotherProcess)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("plain"), QStringLiteral("hello world"), {0, 11});
    EXPECT_EQ(snapshot.pid, app.pid());
    EXPECT_EQ(snapshot.bundleID, QStringLiteral("ondrila-text-field-app"));
    EXPECT_FALSE(snapshot.isSecure);
    EXPECT_EQ(snapshot.selectedText, QStringLiteral("hello world"));
    EXPECT_EQ(snapshot.selectedRange, (TextRange {0, 11}));
    EXPECT_TRUE(snapshot.hasSelection());

    const QStringList place = app.command(QStringLiteral("geometry plain")).split(u' ');
    const QRect field(place.value(0).toInt(), place.value(1).toInt(), place.value(2).toInt(), place.value(3).toInt());
    ASSERT_TRUE(snapshot.selectionBounds);
    EXPECT_FALSE(snapshot.selectionBounds->isEmpty());
    EXPECT_TRUE(field.contains(*snapshot.selectionBounds)) << "bounds in logical screen coordinates";
    EXPECT_EQ(snapshot.elementFrame, field);
    ASSERT_TRUE(snapshot.caretBounds);
    EXPECT_TRUE(field.contains(snapshot.caretBounds->topLeft()));
}

// Fault mended: the caret after the last character was measured at the end offset, which made a
// Qt editor warn of a position out of range at every snapshot.
TEST_F(TextIODesktopTest, ASnapshotAtTheEndOfTheTextAsksNothingPastIt)
{
    const FocusSnapshot selected = focus(QStringLiteral("notes"), QStringLiteral("Hello"), {0, 5});
    ASSERT_TRUE(selected.selectionBounds);
    EXPECT_FALSE(selected.selectionBounds->isEmpty());
    const FocusSnapshot atEnd = focus(QStringLiteral("notes"), QStringLiteral("Hello"), {5, 0});
    ASSERT_TRUE(atEnd.caretBounds);
    EXPECT_EQ(atEnd.caretBounds->x(), selected.selectionBounds->x() + selected.selectionBounds->width())
        << "the caret stands after the last character";
    EXPECT_EQ(atEnd.caretBounds->top(), selected.selectionBounds->top());
    const QString warnings = app.command(QStringLiteral("warnings"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.toStdString();
}

TEST_F(TextIODesktopTest, APasswordFieldIsSecureAndRefused)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("password"), QStringLiteral("secret"), {0, 6});
    EXPECT_TRUE(snapshot.isSecure);
    EXPECT_EQ(snapshot.selectedText, std::nullopt);
    EXPECT_EQ(snapshot.selectedRange, std::nullopt);

    const quint64 changes = services.clipboard.changeCount();
    EXPECT_EQ(finish(textIO.insert(QStringLiteral("text"), snapshot)).kind, InsertOutcome::Kind::refused);
    EXPECT_EQ(services.clipboard.changeCount(), changes);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A"));
    EXPECT_EQ(app.text(QStringLiteral("password")), QStringLiteral("secret"));
}

TEST_F(TextIODesktopTest, DictationAfterAWordGetsALeadingSpace)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("plain"), QStringLiteral("word"), {4, 0});
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
    EXPECT_EQ(outcome.insertion->inserted, QStringLiteral(" text"));
    EXPECT_EQ(outcome.insertion->range, (TextRange {4, 5}));
    EXPECT_EQ(app.text(QStringLiteral("plain")), QStringLiteral("word text"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A"));
}

// Qt loads GTK for its platform theme on GNOME, Xfce and other desktops, and GTK registers an
// application of its own, empty, for the same process: the field is in Qt's.
TEST_F(TextIODesktopTest, AQtProgramWithTheGtkThemeIsReadAndWrittenByAccessibility)
{
    test::FieldApp themed; // fails to start without the theme (qt6-gtk-platformtheme)
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    environment.remove(QStringLiteral("NO_AT_BRIDGE"));
    themed.setEnvironment(environment);
    ASSERT_TRUE(themed.start());

    const FocusSnapshot selected = focus(QStringLiteral("plain"), QStringLiteral("Hello world"), {6, 5}, themed);
    EXPECT_EQ(selected.selectedText, QStringLiteral("world"));
    const FocusSnapshot snapshot = focus(QStringLiteral("notes"), QStringLiteral("Hello"), {5, 0}, themed);
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("and then some."), snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
    EXPECT_EQ(themed.text(QStringLiteral("notes")), QStringLiteral("Hello and then some."));
}

// The space follows the caret where it is when the text goes in, not where the key press saw it.
TEST_F(TextIODesktopTest, TheSpacingFollowsTheCaretThatMovedSinceTheSnapshot)
{
    const struct {
        const char* name;
        qint64 seen;
        qint64 now;
        QString inserted;
        QString result;
    } rows[] = {
        {"seen after the space, now after the word", 6, 5, QStringLiteral(" text"), QStringLiteral("Hello text ")},
        {"seen after the word, now after the space", 5, 6, QStringLiteral("text"), QStringLiteral("Hello text")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString field = QStringLiteral("plain");
        const FocusSnapshot snapshot = focus(field, QStringLiteral("Hello "), {row.seen, 0});
        app.command(QStringLiteral("caret %1 %2").arg(field).arg(row.now));
        const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot));
        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(outcome.insertion->inserted, row.inserted);
        EXPECT_EQ(outcome.insertion->range, (TextRange {row.now, row.inserted.size()}));
        EXPECT_EQ(app.text(field), row.result);
    }
}

TEST_F(TextIODesktopTest, FocusMovedToAnotherApplicationLeavesTheTextOnTheClipboard)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("plain"), QStringLiteral("word"), {4, 0});
    test::FieldApp other;
    ASSERT_TRUE(other.start());
    focus(QStringLiteral("notes"), QString(), {0, 0}, other);

    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot));
    EXPECT_EQ(outcome.kind, InsertOutcome::Kind::copiedToClipboard);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime);
    EXPECT_EQ(mime->text(), QStringLiteral(" text"));
    EXPECT_FALSE(mime->hasFormat(QStringLiteral("org.nspasteboard.TransientType")));
    EXPECT_FALSE(mime->hasFormat(QStringLiteral("x-kde-passwordManagerHint")));
    EXPECT_FALSE(services.pasteboard.hasPendingRestore());
    EXPECT_EQ(app.text(QStringLiteral("plain")), QStringLiteral("word"));
}

TEST_F(TextIODesktopTest, AFieldThatKeepsItsTextIsPastedIntoAndLearnedAsPasteOnly)
{
    // An application of its own, since what is learned holds for the rest of the run.
    test::FieldApp stubborn;
    ASSERT_TRUE(stubborn.start({QStringLiteral("--app-id"), QStringLiteral("ondrila-stubborn-app")}));
    const FocusSnapshot snapshot = focus(QStringLiteral("stubborn"), QStringLiteral("word"), {4, 0}, stubborn);
    ASSERT_EQ(snapshot.bundleID, QStringLiteral("ondrila-stubborn-app"));
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("text"), snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::paste);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stubborn.text(QStringLiteral("stubborn")) == QStringLiteral("word text"); }));
    EXPECT_TRUE(textIO.pasteOnly().contains(QStringLiteral("ondrila-stubborn-app")));
    EXPECT_FALSE(textIO.pasteOnly().contains(QStringLiteral("ondrila-text-field-app")));

    // The user's clipboard comes back after the delay.
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A"));
}

TEST_F(TextIODesktopTest, PasteGivesTheClipboardBackUnlessTheUserCopiedMeanwhile)
{
    focus(QStringLiteral("plain"), QString(), {0, 0});
    // Long enough a delay to see who read the text before it is given back.
    QCoro::Task<bool> pasted = services.pasteboard.paste(QStringLiteral("pasted"), app.pid(), {2000ms});
    ASSERT_TRUE(test::finishes(pasted));
    const quint64 written = services.clipboard.changeCount();
    EXPECT_TRUE(fieldShows(QStringLiteral("plain"), QStringLiteral("pasted")));
    EXPECT_TRUE(services.pasteboard.hasPendingRestore());
    const std::vector<ClipboardRead> reads = services.clipboard.readsOf(written);
    EXPECT_TRUE(std::ranges::find(reads, ClipboardRead {Clipboard::textFormat, app.pid()}) != reads.end())
        << "the X server names the field's process as the reader";
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A"));

    // Another program takes the clipboard while the paste's restore waits.
    pasted = services.pasteboard.paste(QStringLiteral(" again"), app.pid(), {500ms});
    ASSERT_TRUE(test::finishes(pasted));
    EXPECT_TRUE(fieldShows(QStringLiteral("plain"), QStringLiteral("pasted again")));
    const quint64 before = services.clipboard.changeCount();
    EXPECT_EQ(app.command(QStringLiteral("copy plain B")), QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.clipboard.changeCount() != before; }));
    restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("B"));
}

TEST_F(TextIODesktopTest, AClipboardOwnerThatNeverAnswersCostsOnlyTheBoundedWait)
{
    focus(QStringLiteral("plain"), QString(), {0, 0});
    test::HungClipboardOwner hung;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QGuiApplication::clipboard()->ownsClipboard(); }));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    QElapsedTimer elapsed;
    elapsed.start();
    QCoro::Task<bool> pasted = services.pasteboard.paste(QStringLiteral("dictated"), app.pid(), {500ms});
    ASSERT_TRUE(test::finishes(pasted));
    const qint64 took = elapsed.elapsed();
    // The main thread went on all along: about one tick per 50 ms of the wait.
    EXPECT_GE(ticks, int(took / 50) / 2) << took << " ms";
    EXPECT_TRUE(fieldShows(QStringLiteral("plain"), QStringLiteral("dictated")));
    EXPECT_FALSE(services.pasteboard.hasPendingRestore()); // nothing to give back
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("dictated"));
}

TEST_F(TextIODesktopTest, AnotherProgramsClipboardIsSavedOffTheMainThreadAndGivenBack)
{
    focus(QStringLiteral("plain"), QString(), {0, 0});
    EXPECT_EQ(app.command(QStringLiteral("copy plain theirs")), QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QGuiApplication::clipboard()->ownsClipboard(); }));
    const std::optional<ClipboardContents> saved = finish(services.clipboard.save());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(std::ranges::find(*saved, std::pair(QStringLiteral("text/plain"), QByteArray("theirs"))) != saved->end());
    EXPECT_TRUE(std::ranges::none_of(*saved, [](const auto& entry) { return !entry.first.contains(u'/'); }));

    QCoro::Task<bool> pasted = services.pasteboard.paste(QStringLiteral("x"), app.pid(), {100ms});
    ASSERT_TRUE(test::finishes(pasted));
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("theirs"));
}

TEST_F(TextIODesktopTest, ACopiedSelectionIsReadBackAndTheClipboardGivenBack)
{
    focus(QStringLiteral("plain"), QStringLiteral("hello world"), {0, 5});
    QCoro::Task<std::optional<QString>> copied = services.pasteboard.copySelection(2000ms);
    ASSERT_TRUE(test::finishes(copied));
    EXPECT_EQ(QCoro::waitFor(std::move(copied)), QStringLiteral("hello"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A"));
}

// The clipboard's reader without the save's time limit: 8 MiB from another client can take longer
// than that on a loaded machine, and the test is about the byte limit.
class UnhurriedReader final : public ClipboardReader {
public:
    static constexpr std::chrono::milliseconds limit = 20s;

    QCoro::Task<std::optional<ClipboardContents>> save(std::chrono::milliseconds) override
    {
        return m_reader.save(limit);
    }
    QCoro::Task<std::optional<QString>> text(std::chrono::milliseconds) override { return m_reader.text(limit); }

private:
    X11ClipboardReader m_reader;
};

TEST_F(TextIODesktopTest, EightMebibytesAreRestoredAndOneByteMoreIsNotSaved)
{
    services.clipboard.setReader(std::make_unique<UnhurriedReader>());
    const auto timeLimited = qScopeGuard([&] { services.clipboard.setReader(std::make_unique<X11ClipboardReader>()); });
    focus(QStringLiteral("plain"), QString(), {0, 0});
    const QString format = QStringLiteral("application/x-ondrila-test");
    for (const qsizetype size : {Clipboard::saveLimit, Clipboard::saveLimit + 1}) {
        SCOPED_TRACE(size);
        const QByteArray big(size, 'x');
        setClipboard(format, big);
        QCoro::Task<bool> pasted = services.pasteboard.paste(QStringLiteral("x"), app.pid(), {500ms});
        ASSERT_TRUE(test::spinUntil([&] { return pasted.isReady(); }, int(UnhurriedReader::limit.count())));
        EXPECT_EQ(services.pasteboard.hasPendingRestore(), size == Clipboard::saveLimit);
        QCoro::Task<> restored = services.pasteboard.awaitPendingRestore();
        ASSERT_TRUE(test::finishes(restored));
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        if (size == Clipboard::saveLimit) {
            EXPECT_EQ(mime->data(format), big);
        } else {
            EXPECT_FALSE(mime->hasFormat(format));
            EXPECT_EQ(mime->text(), QStringLiteral("x"));
        }
    }
}

TEST_F(TextIODesktopTest, UndoRestoresTheOriginalUnlessTheUserEditedIt)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("plain"), QStringLiteral("say hello there"), {4, 5});
    const InsertOutcome written =
        finish(textIO.write(QStringLiteral("goodbye"), snapshot, snapshot.selectedRange, *snapshot.selectedText));
    ASSERT_EQ(written.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(written.insertion->method, InsertMethod::accessibility);
    EXPECT_EQ(app.text(QStringLiteral("plain")), QStringLiteral("say goodbye there"));

    const std::optional<Insertion> undone = finish(textIO.undo(*written.insertion, written.insertion->original));
    ASSERT_TRUE(undone);
    EXPECT_EQ(app.text(QStringLiteral("plain")), QStringLiteral("say hello there"));

    EXPECT_EQ(app.command(QStringLiteral("set plain say hellO there")), QStringLiteral("ok"));
    EXPECT_EQ(finish(textIO.undo(*undone, QStringLiteral("goodbye"))), std::nullopt);
    EXPECT_EQ(app.text(QStringLiteral("plain")), QStringLiteral("say hellO there"));
}

TEST_F(TextIODesktopTest, AnEmojiIsMeasuredInTheTargetsUnit)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("plain"), QString(), {0, 0});
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("ok 👍"), snapshot));
    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
    EXPECT_EQ(app.text(QStringLiteral("plain")), QStringLiteral("ok 👍"));
    // Qt's bridge counts UTF-16 code units: 4 characters are 5 units there.
    ASSERT_EQ(outcome.insertion->element->unit, TextUnit::utf16);
    EXPECT_EQ(outcome.insertion->range, (TextRange {0, 5}));
}

// The editor takes the write and is then busy for a second before it answers: the write stands,
// and nothing is pasted after it.
TEST_F(TextIODesktopTest, AWriteTheEditorAnswersLateIsNotPastedAgain)
{
    const FocusSnapshot snapshot = focus(QStringLiteral("notes"), QStringLiteral("Hello"), {5, 0});
    EXPECT_EQ(app.command(QStringLiteral("stall notes 1000")), QStringLiteral("ok"));
    const quint64 changes = services.clipboard.changeCount();
    const InsertOutcome outcome = finish(textIO.insert(QStringLiteral("and then some."), snapshot));

    ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
    EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
    EXPECT_EQ(outcome.insertion->range, (TextRange {5, 15}));
    EXPECT_EQ(services.clipboard.changeCount(), changes) << "nothing was pasted";
    QCoro::Task<> restored = services.pasteboard.awaitPendingRestore(); // a paste would land by then
    ASSERT_TRUE(test::finishes(restored));
    EXPECT_EQ(app.text(QStringLiteral("notes")).toStdString(), "Hello and then some.");
}

// A stopped process answers none of its applications: once one has let a question run out, the
// others (Qt's beside GTK's, in a program with GTK's theme) are left alone, so the snapshot costs
// one question's wait, and the application left alone takes a write as soon as the process runs.
TEST_F(TextIODesktopTest, AStoppedApplicationCostsAboutASecondAndNeverTheMainThread)
{
    const FocusSnapshot focused = focus(QStringLiteral("plain"), QStringLiteral("hello world"), {0, 11});
    ASSERT_EQ(::kill(pid_t(app.pid()), SIGSTOP), 0);

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    QElapsedTimer elapsed;
    elapsed.start();
    const std::optional<FocusSnapshot> snapshot = finish(textIO.snapshot());
    const qint64 took = elapsed.elapsed();
    ::kill(pid_t(app.pid()), SIGCONT);

    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->pid, app.pid());
    EXPECT_EQ(snapshot->selectedText, std::nullopt);
    EXPECT_EQ(snapshot->selectedRange, std::nullopt);
    EXPECT_LT(took, 1500);
    EXPECT_GT(ticks, took / 20 / 2) << "the main thread kept running its events";
    // With GTK's theme, GTK's application registered first and ran out; Qt's, which holds the
    // field, was never asked: one asked would be left alone for a second, and the write pasted.
    if (test::expectsGtkTheme(QProcessEnvironment::systemEnvironment())) {
        const InsertOutcome outcome
            = finish(textIO.write(QStringLiteral("hello there"), focused, TextRange {0, 11}, QStringLiteral("hello world")));
        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
    }
}

} // namespace
} // namespace ondrila
