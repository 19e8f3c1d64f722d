#include "app/input/text_io.h"
#include "tests/app/input/desktop/desktop_text_io.h"
#include "tests/support/compositor.h"
#include "tests/support/field_app.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

// X11's macros: after Qt's and gtest's headers.
#include "tests/app/input/desktop/held_trigger.h"

namespace ondrila {
namespace {

using test::finish;
using test::HeldTrigger;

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

// A field past the reach of the walk through the window's elements (it gives up after searchLimit
// of them) is found through the element the program's last focus event named, asked before the
// walk and again after it.
TEST(Gtk4TextIODesktopTest, AFieldPastTheWalksReachIsFoundThroughItsFocusEvent)
{
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    test::FieldApp app;
    ASSERT_TRUE(app.start({}, QStringLiteral(ONDRILA_GTK4_FIELD_APP_PATH))) << "needs the GTK 4 field program";
    ASSERT_EQ(app.command(QStringLiteral("crowd %1").arg(AtspiAccessibility::searchLimit)), QStringLiteral("ok"));
    const FocusSnapshot snapshot = services.focus(app, QStringLiteral("plain"), QStringLiteral("Hello"), {5, 0});
    EXPECT_TRUE(snapshot.element) << "the field was not found";
    EXPECT_EQ(snapshot.characterBefore, QStringLiteral("o"));
}

// A program that had its focus before this one listened on the bus (started before it) has sent no
// focus event this one saw: its field is found by the walk below its active window, none of whose
// elements shows. The services start only once the field has the focus: ctest runs each test in a
// process of its own, so none has started before.
TEST(Gtk4TextIODesktopTest, AFieldFocusedBeforeTheProgramListensIsFoundByTheWalk)
{
    test::FieldApp app;
    ASSERT_TRUE(app.start({}, QStringLiteral(ONDRILA_GTK4_FIELD_APP_PATH))) << "needs the GTK 4 field program";
    ASSERT_EQ(app.command(QStringLiteral("set notes Hello")), QStringLiteral("ok"));
    ASSERT_EQ(app.command(QStringLiteral("focus notes")), QStringLiteral("ok"));
    ASSERT_EQ(app.command(QStringLiteral("caret notes 5")), QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.command(QStringLiteral("active")) == QStringLiteral("1"); }, 10000))
        << "the window never became active";

    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    std::optional<FocusSnapshot> snapshot;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            snapshot = finish(services.textIO.snapshot());
            return snapshot && snapshot->pid == app.pid() && snapshot->element;
        },
        10000))
        << "the field was not found";
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->selectedRange, (TextRange {5, 0}));
}

// GTK 4 shows every element as visible, a field on a page of a stack switched away from among
// them. While the trigger key is down no window is active: the field that last showed the focus is
// the target while its page shows, not once the page switched away from has taken the focus to
// nothing.
TEST(Gtk4TextIODesktopTest, AFieldOnAPageSwitchedAwayFromIsNoTargetWhileTheTriggerKeyIsDown)
{
    const struct {
        const char* name;
        const char* page;
        bool found;
    } cases[] = {
        {"its page shown", "fields", true},
        {"its page switched away from", "blank", false},
    };
    test::DesktopTextIO& services = test::DesktopTextIO::instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FieldApp app;
        ASSERT_TRUE(app.start({}, QStringLiteral(ONDRILA_GTK4_FIELD_APP_PATH))) << "needs the GTK 4 field program";
        services.focus(app, QStringLiteral("plain"), QStringLiteral("Hello"), {5, 0});
        QSignalSpy events(&services.textIO, &TextIO::accessibilityEvent);
        ASSERT_EQ(app.command(QStringLiteral("page ") + QLatin1String(c.page)), QStringLiteral("ok"));
        // The program sends its events in order and this one handles them in order: once two
        // selections made after the page went have come (one may be the page's own), so has the
        // focus the field lost as its page went, before the trigger key takes its window's active
        // state.
        const auto selections = [&] {
            return std::count_if(events.begin(), events.end(), [&](const QList<QVariant>& arguments) {
                const auto event = arguments.at(0).value<AccessibilityEvent>();
                return event.pid == app.pid() && event.kind == AccessibilityEvent::Kind::selectionChanged;
            });
        };
        const qsizetype before = selections();
        ASSERT_EQ(app.command(QStringLiteral("select plain 0 1")), QStringLiteral("ok"));
        ASSERT_EQ(app.command(QStringLiteral("select plain 0 2")), QStringLiteral("ok"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return selections() >= before + 2; }, 10000)) << "no selection events came";
        const HeldTrigger trigger;
        ASSERT_TRUE(trigger) << "no X display";
        const std::optional<FocusSnapshot> snapshot = finish(services.textIO.snapshot());
        ASSERT_TRUE(snapshot);
        EXPECT_EQ(snapshot->pid, app.pid());
        EXPECT_EQ(snapshot->element.has_value(), c.found);
    }
}

} // namespace
} // namespace ondrila
