#include "platform/pasteboard/qt/qt_clipboard.h"

#include "platform/pasteboard/x11/x11_clipboard_reader.h"
#include "platform/pasteboard/x11/x11_clipboard_requestors.h"

#include "tests/support/field_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

TEST(QtClipboardTest, CountsOwnWritesAndAnotherProgramsCopy)
{
    QtClipboard clipboard;
    const quint64 start = clipboard.changeCount();
    const quint64 written = clipboard.writeText(QStringLiteral("mine"), true);
    EXPECT_GT(written, start);
    EXPECT_EQ(QCoro::waitFor(clipboard.readText()), QStringLiteral("mine"));

    test::FieldApp other;
    ASSERT_TRUE(other.start());
    EXPECT_EQ(other.command(QStringLiteral("copy plain theirs")), QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard.changeCount() > written; }));
    EXPECT_EQ(QCoro::waitFor(clipboard.readText()), QStringLiteral("theirs"));

    // Restoring over a clipboard that changed since does nothing.
    clipboard.restore({{QStringLiteral("text/plain"), "mine"}}, written);
    EXPECT_EQ(QCoro::waitFor(clipboard.readText()), QStringLiteral("theirs"));
}

TEST(QtClipboardTest, PrimaryAndTheClipboardCountTheirOwnChanges)
{
    QtClipboard clipboard;
    QtClipboard primary(QClipboard::Selection);
    const quint64 clipboardStart = clipboard.changeCount();
    const quint64 written = primary.writeText(QStringLiteral("selected"), true);
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("selected"));
    EXPECT_EQ(QCoro::waitFor(primary.readText()), QStringLiteral("selected"));
    EXPECT_EQ(clipboard.changeCount(), clipboardStart);
    clipboard.writeText(QStringLiteral("copied"), false);
    EXPECT_EQ(primary.changeCount(), written);
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("selected"));
}

TEST(QtClipboardTest, NotesEachReadOfTheWrittenTextWithTheRequestorsProcess)
{
    QtClipboard clipboard;
    clipboard.setRequestors(std::make_shared<X11ClipboardRequestors>());
    const quint64 written = clipboard.writeText(QStringLiteral("borrowed"), true);
    EXPECT_TRUE(clipboard.readsOf(written).empty());

    // Over an X connection of its own, as another program asks: the X server names this process.
    const qint64 own = QCoreApplication::applicationPid();
    // Its formats are asked for too, before the data.
    const std::vector<ClipboardRead> readByOwn {{Clipboard::formatList, own}, {Clipboard::textFormat, own}};
    X11ClipboardReader other;
    EXPECT_EQ(QCoro::waitFor(other.text(std::chrono::milliseconds(2000))), QStringLiteral("borrowed"));
    EXPECT_EQ(clipboard.readsOf(written), readByOwn);
    ASSERT_TRUE(QCoro::waitFor(other.save(std::chrono::milliseconds(2000))));
    ASSERT_EQ(clipboard.readsOf(written), readByOwn) << "each read once, however often";
    EXPECT_GT(clipboard.readsOf(written).back().count, 1) << "the save read the text again";

    const quint64 again = clipboard.writeText(QStringLiteral("next"), true);
    EXPECT_EQ(clipboard.readsOf(written), readByOwn) << "what was read stays read";
    EXPECT_TRUE(clipboard.readsOf(again).empty());
    // Read in this process, outside any request.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(Clipboard::textFormat), QByteArray("next"));
    EXPECT_EQ(clipboard.readsOf(again), (std::vector<ClipboardRead> {{Clipboard::textFormat, own}}));
}

TEST(QtClipboardTest, WithoutRequestorsAReadsProcessIsUnknown)
{
    QtClipboard clipboard;
    const quint64 written = clipboard.writeText(QStringLiteral("borrowed"), true);
    X11ClipboardReader other;
    EXPECT_EQ(QCoro::waitFor(other.text(std::chrono::milliseconds(2000))), QStringLiteral("borrowed"));
    EXPECT_EQ(clipboard.readsOf(written), (std::vector<ClipboardRead> {{Clipboard::formatList, std::nullopt},
                                                                        {Clipboard::textFormat, std::nullopt}}));
}

TEST(QtClipboardTest, SavesAndRestoresEveryFormat)
{
    QtClipboard clipboard;
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain"), "words");
    mime->setData(QStringLiteral("text/html"), "<b>words</b>");
    QGuiApplication::clipboard()->setMimeData(mime);

    const std::optional<ClipboardContents> saved = QCoro::waitFor(clipboard.save());
    ASSERT_TRUE(saved);
    const quint64 written = clipboard.writeText(QStringLiteral("borrowed"), true);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("x-kde-passwordManagerHint")));
    clipboard.restore(*saved, written);

    const QMimeData* restored = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(restored->data(QStringLiteral("text/plain")), QByteArray("words"));
    EXPECT_EQ(restored->data(QStringLiteral("text/html")), QByteArray("<b>words</b>"));
    EXPECT_FALSE(restored->hasFormat(QStringLiteral("org.nspasteboard.TransientType")));
}

} // namespace
} // namespace ondrila
