#include "ui/hud/recording_hud.h"

#include "ui/design/ondrila_color.h"
#include "ui/hud/elided_label.h"
#include "ui/hud/follow_up_chip_button.h"

#include "tests/ui/support/render.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

const TimePoint listeningStart = TimePoint(1h);

HUDNotice notice(HUDNotice::Tone tone, std::optional<QString> action = std::nullopt,
                 QString message = QStringLiteral("Microphone busy"))
{
    return {QStringLiteral("exclamationmark.triangle"), std::move(message), tone, std::move(action)};
}

class RecordingHUDTest : public testing::Test {
protected:
    RecordingHUD& makeHUD(HUDState state, QStringList finishKeys = {})
    {
        RecordingHUD::Callbacks callbacks;
        callbacks.onCancel = [this] { ++cancels; };
        callbacks.onFinish = [this] { ++finishes; };
        callbacks.onChip = [this](const FollowUpChip& chip) { chipsPressed.push_back(chip.id); };
        callbacks.onNoticeAction = [this] { ++noticeActions; };
        hud = std::make_unique<RecordingHUD>(
            RecordingHUD::Data {std::move(state), LevelHistory(11), LoadingProgress::idle(), std::move(finishKeys)},
            std::move(callbacks), clock);
        // Rendering lays the hidden HUD out at the HUD panel's size.
        test::RenderOptions options;
        options.size = QSize(480, 96);
        test::render(*hud, options);
        return *hud;
    }

    void setState(HUDState state)
    {
        RecordingHUD::Data data = hud->data();
        data.state = std::move(state);
        hud->setData(std::move(data));
    }

    // Moves the clock and lets the once-a-second refresh run.
    void advanceTo(std::chrono::milliseconds elapsed)
    {
        clock.setNow(listeningStart + elapsed);
        QMetaObject::invokeMethod(&hud->secondTimer(), "timeout");
    }

    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return hud->findChild<T*>(QLatin1String(name));
    }

    void hover(const char* control, bool inside)
    {
        QWidget* button = child(control);
        if (inside) {
            QEnterEvent event(QPointF(11, 11), QPointF(11, 11), QPointF(11, 11));
            QCoreApplication::sendEvent(button, &event);
        } else {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(button, &event);
        }
    }

    ManualClock clock {listeningStart};
    std::unique_ptr<RecordingHUD> hud;
    int cancels = 0;
    int finishes = 0;
    int noticeActions = 0;
    std::vector<QString> chipsPressed;
};

TEST_F(RecordingHUDTest, CapsuleSizePerState)
{
    struct Row {
        const char* name;
        HUDState state;
        std::optional<QSize> size; // else only the height is fixed
    };
    const std::vector<Row> rows {
        {"listening", HUDState::listening(HUDMode::dictate(), listeningStart), QSize(140, 34)},
        {"transcribing", HUDState::transcribing(HUDMode::dictate()), QSize(130, 32)},
        {"thinking", HUDState::thinking(HUDMode::ask(false)), QSize(130, 32)},
        {"finished", HUDState::finished(HUDMode::edit()), QSize(130, 32)},
        {"done", HUDState::done(QStringLiteral("Inserted")), std::nullopt},
        {"follow-up", HUDState::followUp({{QStringLiteral("undo"), QStringLiteral("Undo"),
                                            QStringLiteral("arrow.uturn.backward"), ChipState::idle}}),
         std::nullopt},
        {"notice", HUDState::notice(notice(HUDNotice::Tone::info)), std::nullopt},
    };
    makeHUD(rows.front().state);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setState(row.state);
        const QRect capsule = hud->capsuleGeometry();
        if (row.size)
            EXPECT_EQ(capsule.size(), *row.size);
        else
            EXPECT_EQ(capsule.height(), 34);
        EXPECT_GT(capsule.width(), 0);
        EXPECT_EQ(capsule.center().x(), hud->rect().center().x());
        EXPECT_EQ(capsule.bottom() + 1, hud->height() - RecordingHUD::bottomMargin);
    }
}

TEST_F(RecordingHUDTest, AnEmptyChipRowIsAnEmptyCapsule)
{
    makeHUD(HUDState::followUp({}));
    EXPECT_EQ(hud->capsuleGeometry().size(), QSize(0, 34));
}

TEST_F(RecordingHUDTest, ProcessingStatesAreReadWithTheirProgress)
{
    makeHUD(HUDState::transcribing(HUDMode::dictate()));
    QWidget* capsule = child("capsule");
    EXPECT_EQ(capsule->accessibleName(), QStringLiteral("Transcribing, in progress"));
    setState(HUDState::thinking(HUDMode::ask(true)));
    EXPECT_EQ(capsule->accessibleName(), QStringLiteral("Thinking, in progress"));
    setState(HUDState::finished(HUDMode::ask(true)));
    EXPECT_EQ(capsule->accessibleName(), QStringLiteral("Done"));
}

TEST_F(RecordingHUDTest, TimerShowsWholeElapsedSecondsAndTurnsAmberAtTheCountdown)
{
    makeHUD(HUDState::listening(HUDMode::dictate(), listeningStart));
    QLabel* timer = child<QLabel>("timer");
    const QColor amber = OndrilaColor::amber.resolved(*timer);

    struct Row {
        std::chrono::milliseconds elapsed;
        QString text;
        bool amber;
        std::optional<QString> countdown;
    };
    const std::vector<Row> rows {
        {0ms, QStringLiteral("0:00"), false, std::nullopt},
        {65s, QStringLiteral("1:05"), false, std::nullopt},
        {104900ms, QStringLiteral("1:44"), false, std::nullopt},
        {105s, QStringLiteral("1:45"), true, QStringLiteral("10 seconds left")},
        {110s, QStringLiteral("1:50"), true, QStringLiteral("5 seconds left")},
        {114200ms, QStringLiteral("1:54"), true, QStringLiteral("1 second left")},
        {120s, QStringLiteral("2:00"), true, QStringLiteral("1 second left")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        advanceTo(row.elapsed);
        EXPECT_EQ(timer->text(), row.text);
        EXPECT_EQ(timer->palette().color(QPalette::WindowText) == amber, row.amber);
        const std::optional<HUDBubble::Data> hint = hud->hint();
        EXPECT_EQ(hint.has_value(), row.countdown.has_value());
        if (hint && row.countdown) {
            EXPECT_EQ(hint->text, *row.countdown);
            EXPECT_TRUE(hint->isWarning);
        }
    }
}

TEST_F(RecordingHUDTest, TimerReadsZeroForAStartInTheFutureAndTicksOnWholeSeconds)
{
    makeHUD(HUDState::listening(HUDMode::dictate(), listeningStart + 3s));
    EXPECT_EQ(child<QLabel>("timer")->text(), QStringLiteral("0:00"));

    hud->show();
    setState(HUDState::listening(HUDMode::dictate(), listeningStart));
    advanceTo(65300ms);
    EXPECT_TRUE(hud->secondTimer().isActive());
    EXPECT_EQ(hud->secondTimer().interval(), 700);

    setState(HUDState::transcribing(HUDMode::dictate()));
    EXPECT_FALSE(hud->secondTimer().isActive());
    EXPECT_FALSE(hud->hint().has_value());
}

// The panel keeps its HUD, listening by default, while nothing is shown: an idle program must
// not wake every second for it.
TEST_F(RecordingHUDTest, TicksOnlyWhileShown)
{
    makeHUD(HUDState::listening(HUDMode::dictate(), listeningStart));
    EXPECT_FALSE(hud->secondTimer().isActive());

    clock.setNow(listeningStart + 2300ms);
    hud->show();
    EXPECT_TRUE(hud->secondTimer().isActive());
    EXPECT_EQ(hud->secondTimer().interval(), 700);
    EXPECT_EQ(child<QLabel>("timer")->text(), QStringLiteral("0:02"));

    hud->hide();
    EXPECT_FALSE(hud->secondTimer().isActive());
}

TEST_F(RecordingHUDTest, ControlsNameThemselvesAndCallBackOncePerPress)
{
    struct Row {
        const char* name;
        HUDMode mode;
        QString rowName;
        QString finishName;
    };
    const std::vector<Row> rows {
        {"dictate", HUDMode::dictate(), QStringLiteral("Dictating"), QStringLiteral("Stop and insert")},
        {"edit", HUDMode::edit(), QStringLiteral("Dictating"), QStringLiteral("Stop and ask")},
        {"ask", HUDMode::ask(false), QStringLiteral("Ask Ondrila"), QStringLiteral("Stop and ask")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        makeHUD(HUDState::listening(row.mode, listeningStart), {QStringLiteral("Right Ctrl")});
        QWidget* cancel = child("cancel");
        QWidget* finish = child("finish");
        EXPECT_EQ(cancel->accessibleName(), QStringLiteral("Cancel"));
        EXPECT_EQ(cancel->accessibleDescription(), QStringLiteral("Esc"));
        EXPECT_EQ(finish->accessibleName(), row.finishName);
        EXPECT_EQ(finish->accessibleDescription(), QStringLiteral("Or press Right Ctrl"));
        EXPECT_EQ(cancel->parentWidget()->accessibleName(), row.rowName);
    }

    makeHUD(HUDState::listening(HUDMode::dictate(), listeningStart));
    EXPECT_EQ(child("finish")->accessibleDescription(), QString());
    QTest::mouseClick(child("cancel"), Qt::LeftButton, {}, QPoint(11, 11));
    QTest::mouseClick(child("finish"), Qt::LeftButton, {}, QPoint(11, 11));
    QTest::mouseClick(child("finish"), Qt::LeftButton, {}, QPoint(1, 1)); // outside the circle
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(finishes, 1);
}

TEST_F(RecordingHUDTest, HoverHintsFollowThePointer)
{
    makeHUD(HUDState::listening(HUDMode::dictate(), listeningStart), {QStringLiteral("Right Ctrl"), QStringLiteral("Space")});
    EXPECT_FALSE(hud->hint());

    hover("cancel", true);
    ASSERT_TRUE(hud->hint());
    EXPECT_EQ(*hud->hint(), (HUDBubble::Data {false, QStringLiteral("Cancel"), {QStringLiteral("Esc")}}));

    // Straight to Finish: the Cancel hint is replaced, and leaving Cancel late does not clear it.
    hover("finish", true);
    hover("cancel", false);
    ASSERT_TRUE(hud->hint());
    EXPECT_EQ(*hud->hint(), (HUDBubble::Data {false, QStringLiteral("Finish"),
                                              {QStringLiteral("Right Ctrl"), QStringLiteral("Space")}}));
    hover("finish", false);
    EXPECT_FALSE(hud->hint());

    // A hover hint wins over the countdown.
    advanceTo(106s);
    hover("cancel", true);
    EXPECT_EQ(hud->hint()->text, QStringLiteral("Cancel"));
    hover("cancel", false);
    EXPECT_EQ(hud->hint()->text, QStringLiteral("9 seconds left"));
}

TEST_F(RecordingHUDTest, FinishHintWithoutKeysAndPreviewOutsideListening)
{
    makeHUD(HUDState::listening(HUDMode::dictate(), listeningStart));
    hud->setPreviewHover(RecordingHUD::HoverTarget::finish);
    ASSERT_TRUE(hud->hint());
    EXPECT_EQ(*hud->hint(), (HUDBubble::Data {false, QStringLiteral("Finish"), {}}));

    setState(HUDState::done(QStringLiteral("Inserted")));
    EXPECT_FALSE(hud->activeHoverTarget());
    EXPECT_FALSE(hud->hint());
    EXPECT_TRUE(child("hint")->isHidden());
}

TEST_F(RecordingHUDTest, HintsNeverTakeClicks)
{
    makeHUD(HUDState::listening(HUDMode::dictate(), listeningStart), {QStringLiteral("Right Ctrl")});
    hud->setPreviewHover(RecordingHUD::HoverTarget::finish);
    QWidget* hint = child("hint");
    ASSERT_FALSE(hint->isHidden());
    const QRect area = hint->geometry();
    EXPECT_LT(area.bottom(), hud->capsuleGeometry().top());
    for (const QPoint& point : {area.center(), area.topLeft() + QPoint(12, 12), area.bottomRight() - QPoint(12, 12)}) {
        QWidget* target = hud->childAt(point);
        EXPECT_TRUE(target == nullptr || !(target == hint || hint->isAncestorOf(target)));
    }
}

TEST_F(RecordingHUDTest, NoticeTintsAmberForWarningsAndErrors)
{
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        const QColor amber = OndrilaColor::amber.resolved(appearance);
        auto capsuleColor = [&](HUDNotice::Tone tone) {
            makeHUD(HUDState::notice(notice(tone)));
            test::RenderOptions options;
            options.appearance = appearance;
            options.size = QSize(480, 96);
            const QImage image = test::render(*hud, options);
            const QRect capsule = hud->capsuleGeometry();
            return test::pixelAt(image, QPoint(capsule.left() + 8, capsule.top() + 4));
        };
        const QColor info = capsuleColor(HUDNotice::Tone::info);
        for (HUDNotice::Tone tone : {HUDNotice::Tone::warning, HUDNotice::Tone::error}) {
            const QColor tinted = capsuleColor(tone);
            // Closer to amber than the untinted glass.
            const auto distance = [&](const QColor& c) {
                return std::abs(c.red() - amber.red()) + std::abs(c.green() - amber.green())
                    + std::abs(c.blue() - amber.blue());
            };
            EXPECT_LT(distance(tinted), distance(info));
        }
    }
}

TEST_F(RecordingHUDTest, NoticeActionOnlyWithATitleAndOutsideTextStaysPlain)
{
    makeHUD(HUDState::notice(notice(HUDNotice::Tone::warning)));
    EXPECT_TRUE(child("action")->isHidden());

    setState(HUDState::notice(notice(HUDNotice::Tone::error, QStringLiteral("Save & retry"),
                                     QStringLiteral("<b>Server</b> said no"))));
    auto* action = child<QPushButton>("action");
    EXPECT_FALSE(action->isHidden());
    EXPECT_EQ(action->accessibleName(), QStringLiteral("Save & retry"));
    EXPECT_EQ(action->text(), QStringLiteral("Save && retry")); // no shortcut mark
    EXPECT_EQ(child<ElidedLabel>("message")->text(), QStringLiteral("<b>Server</b> said no"));

    QTest::mouseClick(action, Qt::LeftButton);
    EXPECT_EQ(noticeActions, 1);
}

TEST_F(RecordingHUDTest, ALongNoticeStaysOnOneLineCutAtItsEnd)
{
    const QString message = QStringLiteral("The microphone stopped sending sound. ").repeated(6);
    makeHUD(HUDState::notice(notice(HUDNotice::Tone::warning, QStringLiteral("Retry"), message)));
    const QRect capsule = hud->capsuleGeometry();
    EXPECT_EQ(capsule.height(), 34);
    EXPECT_LE(capsule.width(), 480 - 2 * RecordingHUD::sideMargin);
    auto* label = child<ElidedLabel>("message");
    EXPECT_TRUE(label->shownText().endsWith(QStringLiteral("…")));
    EXPECT_LT(label->shownText().size(), message.size());
    EXPECT_LE(label->height(), 34);
    EXPECT_FALSE(child("action")->isHidden());
    EXPECT_LE(child("action")->geometry().right(), hud->findChild<QWidget*>(QStringLiteral("capsule"))->width());
}

TEST_F(RecordingHUDTest, OnlyIdleChipsTakePresses)
{
    const std::vector<FollowUpChip> chips {
        {QStringLiteral("undo"), QStringLiteral("Undo"), QStringLiteral("arrow.uturn.backward"), ChipState::idle},
        {QStringLiteral("copy"), QStringLiteral("Copy"), QStringLiteral("doc.on.doc"), ChipState::running},
        {QStringLiteral("retry"), QStringLiteral("<i>Retry</i>"), QStringLiteral("arrow.triangle.2.circlepath"),
         ChipState::dimmed},
    };
    makeHUD(HUDState::followUp(chips));
    const QList<FollowUpChipButton*> buttons = hud->findChildren<FollowUpChipButton*>();
    ASSERT_EQ(buttons.size(), 3);
    for (FollowUpChipButton* button : buttons) {
        EXPECT_EQ(button->height(), 34);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(chipsPressed, std::vector<QString> {QStringLiteral("undo")});
    EXPECT_EQ(buttons[2]->accessibleName(), QStringLiteral("<i>Retry</i>"));
}

// Renders each state in both appearances: the capsule is drawn where the layout puts it and
// nothing is drawn outside the capsule, its shadow and the hint.
TEST_F(RecordingHUDTest, RendersEveryStateInBothAppearances)
{
    const std::vector<HUDState> states {
        HUDState::listening(HUDMode::dictate(), listeningStart),
        HUDState::transcribing(HUDMode::dictate()),
        HUDState::thinking(HUDMode::edit()),
        HUDState::finished(HUDMode::ask(false)),
        HUDState::done(QStringLiteral("Inserted")),
        HUDState::followUp({{QStringLiteral("undo"), QStringLiteral("Undo"), QStringLiteral("arrow.uturn.backward"),
                             ChipState::idle}}),
        HUDState::notice(notice(HUDNotice::Tone::error, QStringLiteral("Retry"))),
    };
    for (Appearance appearance : {Appearance::light, Appearance::dark}) {
        for (const HUDState& state : states) {
            SCOPED_TRACE(testing::Message() << int(state.kind) << (appearance == Appearance::dark ? " dark" : " light"));
            makeHUD(state);
            test::RenderOptions options;
            options.appearance = appearance;
            options.size = QSize(480, 96);
            const QImage image = test::render(*hud, options);
            const QRect capsule = hud->capsuleGeometry();
            EXPECT_GT(test::pixelAt(image, capsule.center()).alpha(), 200);
            EXPECT_EQ(test::pixelAt(image, QPoint(2, 2)).alpha(), 0);
            EXPECT_EQ(test::pixelAt(image, QPoint(capsule.left() - 20, capsule.center().y())).alpha(), 0);
        }
    }
}

} // namespace
} // namespace ondrila
