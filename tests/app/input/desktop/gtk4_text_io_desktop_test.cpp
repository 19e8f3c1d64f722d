#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/support/compositor.h"
#include "tests/support/field_app.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using test::finish;

// A rectangle the GTK 4 field program answers ("x y width height", device pixels) in this
// program's coordinates.
std::optional<QRect> answeredRect(const QString& answer, qreal ownRatio)
{
    const QStringList numbers = answer.split(u' ');
    if (numbers.size() != 4)
        return std::nullopt;
    const QRectF device(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    return QRectF(device.topLeft() / ownRatio, device.size() / ownRatio).toRect();
}

// Whether two places agree within a toolkit's rounding, at the field program's scale.
testing::AssertionResult near(const std::optional<QRect>& found, const std::optional<QRect>& expected, int scale)
{
    if (!found || !expected)
        return testing::AssertionFailure() << (found ? "nothing expected" : "nothing found");
    const int slack = 2 * scale;
    const QMargins off(std::abs(found->left() - expected->left()), std::abs(found->top() - expected->top()),
                       std::abs(found->right() - expected->right()), std::abs(found->bottom() - expected->bottom()));
    if (std::max({off.left(), off.top(), off.right(), off.bottom()}) > slack)
        return testing::AssertionFailure() << "found " << found->x() << "," << found->y() << " " << found->width() << "x"
                                           << found->height() << ", the field program has it at " << expected->x() << ","
                                           << expected->y() << " " << expected->width() << "x" << expected->height();
    return testing::AssertionSuccess();
}

// GTK 4 shows no element as showing, and tells its places only relative to its windows: its
// focused field is found, read and written as any other, and its text placed on the screen.
TEST(Gtk4TextIODesktopTest, AFieldIsFoundReadPlacedAndWrittenAtEachScaleWithAndWithoutACompositor)
{
    const struct {
        const char* name;
        int scale;
        bool composited;
    } cases[] = {
        {"at 100%", 1, false},
        {"at 200%", 2, false},
        {"at 100% under a compositor", 1, true},
        {"at 200% under a compositor", 2, true},
    };
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    const qreal ownRatio = services.screens.devicePixelRatio();
    QGuiApplication::clipboard()->setText(QStringLiteral("A"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<test::Compositor> compositor;
        if (c.composited) {
            compositor.emplace();
            ASSERT_TRUE(compositor->runs()) << "xcompmgr did not start";
        }
        test::FieldApp app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("GDK_SCALE"), QString::number(c.scale));
        app.setEnvironment(environment);
        ASSERT_TRUE(app.start({}, QStringLiteral(ONDRILA_GTK4_FIELD_APP_PATH))) << "needs the GTK 4 field program";

        const FocusSnapshot selected = services.focus(app, QStringLiteral("notes"), QStringLiteral("say hello there"), {4, 5});
        ASSERT_TRUE(selected.element);
        EXPECT_EQ(selected.element->unit, TextUnit::codePoints);
        EXPECT_EQ(selected.selectedText, QStringLiteral("hello"));
        EXPECT_TRUE(near(selected.selectionBounds, answeredRect(app.command(QStringLiteral("bounds notes")), ownRatio), c.scale));
        const QStringList field = app.command(QStringLiteral("geometry notes")).split(u' ');
        ASSERT_EQ(field.size(), 4);
        const QRect fieldOnScreen(field[0].toInt(), field[1].toInt(), field[2].toInt(), field[3].toInt());
        EXPECT_TRUE(near(selected.elementFrame,
                         QRectF(QPointF(fieldOnScreen.topLeft()) * c.scale / ownRatio, QSizeF(fieldOnScreen.size()) * c.scale / ownRatio).toRect(),
                         c.scale));

        // A dictation at the caret after a word gets its space.
        const FocusSnapshot atCaret = services.focus(app, QStringLiteral("notes"), QStringLiteral("Hello"), {5, 0});
        EXPECT_EQ(atCaret.characterBefore, QStringLiteral("o"));
        EXPECT_TRUE(near(atCaret.caretBounds, answeredRect(app.command(QStringLiteral("bounds notes")), ownRatio), c.scale));
        const InsertOutcome outcome = finish(services.textIO.insert(QStringLiteral("and then some."), atCaret));
        ASSERT_EQ(outcome.kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(outcome.insertion->method, InsertMethod::accessibility);
        EXPECT_EQ(app.text(QStringLiteral("notes")), QStringLiteral("Hello and then some."));

        const FocusSnapshot entry = services.focus(app, QStringLiteral("plain"), QStringLiteral("word"), {4, 0});
        ASSERT_TRUE(entry.element);
        ASSERT_TRUE(entry.elementFrame);
        // GTK 4.8's entries answer for a character without placing it: no caret place then, never
        // one at the window's or the screen's corner.
        if (entry.caretBounds) {
            EXPECT_TRUE(entry.elementFrame->intersects(*entry.caretBounds)) << "the caret stands outside its entry";
        }
        ASSERT_EQ(finish(services.textIO.insert(QStringLiteral("text"), entry)).kind, InsertOutcome::Kind::inserted);
        EXPECT_EQ(app.text(QStringLiteral("plain")), QStringLiteral("word text"));
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("A")) << "nothing went through the clipboard";
}

TEST(Gtk4TextIODesktopTest, APasswordEntryIsAPasswordField)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    test::FieldApp app;
    ASSERT_TRUE(app.start({}, QStringLiteral(ONDRILA_GTK4_FIELD_APP_PATH))) << "needs the GTK 4 field program";
    const FocusSnapshot snapshot = services.focus(app, QStringLiteral("password"), QStringLiteral("secret"), {0, 0});
    EXPECT_TRUE(snapshot.isSecure);
    EXPECT_EQ(finish(services.textIO.insert(QStringLiteral("text"), snapshot)).kind, InsertOutcome::Kind::refused);
    EXPECT_EQ(app.text(QStringLiteral("password")), QStringLiteral("secret"));
}

} // namespace
} // namespace ondrila
