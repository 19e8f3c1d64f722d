// Pictures of every shared component, light, dark and with reduced transparency, in
// build/pictures/<component>-<variant>.png. Each row of the table is one component in the states
// worth looking at.

#include "ui/design/action_card.h"
#include "ui/design/action_illustration.h"
#include "ui/design/action_symbols.h"
#include "ui/design/action_toggle_row.h"
#include "ui/design/display_title.h"
#include "ui/design/glass_card.h"
#include "ui/design/history_row.h"
#include "ui/design/key_combo.h"
#include "ui/design/keyboard_corner.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_field_modifier.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/settings_toggle.h"
#include "ui/design/sidebar_item.h"
#include "ui/design/stats_strip.h"
#include "ui/design/step_progress.h"
#include "ui/design/symbol_button.h"
#include "ui/design/symbol_picker.h"
#include "ui/design/text_label.h"

#include "tests/app/panels/clock_sleeper.h"

#include "tests/ui/support/fonts.h"
#include "tests/ui/support/pictures.h"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QFontInfo>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

// The widgets side by side (or stacked), in one transparent container.
QWidget* row(std::vector<QWidget*> widgets, Qt::Orientation orientation = Qt::Horizontal, int spacing = 12)
{
    auto* container = new QWidget;
    auto* layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                                  container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    return container;
}

// A button at rest, pressed and disabled.
test::Picture buttons(const QString& name, const QString& title, ButtonStyle style, ButtonRole role = ButtonRole::none)
{
    return {u"button-"_s + name,
            [=] {
                auto* disabled = new OndrilaButton({title, {}, style, role});
                disabled->setEnabled(false);
                return row({new OndrilaButton({title, {}, style, role}), new OndrilaButton({title, {}, style, role}),
                            disabled});
            },
            [](QWidget& content) {
                auto* pressed = content.findChildren<OndrilaButton*>()[1];
                QTest::mousePress(pressed, Qt::LeftButton, {}, pressed->rect().center());
                EXPECT_TRUE(QTest::qWaitFor([&] { return pressed->pressProgress() == 1; }));
            }};
}

QWidget* settingsSection()
{
    std::vector<QWidget*> rows {
        new SettingsRow({u"Show Ondrila when I select text"_s,
                         u"A small button beside your selection that opens Quick Actions."_s},
                        new SettingsToggle(true, {})),
        new SettingsRow({u"Vocabulary, style and languages"_s, {}},
                        new OndrilaButton({u"Open Dictation"_s, {}, ButtonStyle::inset})),
        new SettingsRow({u"Delete all history"_s, u"Removes every item now, on every device."_s},
                        new OndrilaButton({u"Delete…"_s, {}, ButtonStyle::inset, ButtonRole::destructive})),
    };
    auto* section = new SettingsSection(
        {u"General"_s, u"History is stored with your account so it's there on every computer you sign in to."_s},
        std::move(rows));
    section->setFixedWidth(460);
    return section;
}

QWidget* fields()
{
    auto* line = new QLineEdit;
    line->setPlaceholderText(u"Add a word or name, or paste a list"_s);
    auto* text = new QPlainTextEdit(u"Write in British English, and keep it friendly."_s);
    text->setFixedHeight(64);
    auto* container = row({fieldChrome(line), fieldChrome(text)}, Qt::Vertical);
    container->setFixedWidth(360);
    return container;
}

void focusField(QWidget& content, int index)
{
    auto* chrome = content.findChildren<OndrilaFieldModifier*>()[index];
    chrome->field()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chrome->focusAnimation().state() == QAbstractAnimation::Stopped; }));
}

// A column of a fixed width, as tall as its rows are at that width; more height goes below them.
class FixedWidthColumn : public QWidget {
public:
    FixedWidthColumn(std::vector<QWidget*> widgets, int width, int spacing)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(spacing);
        for (QWidget* widget : widgets)
            layout->addWidget(widget);
        layout->addStretch(1);
        setFixedWidth(width);
    }

    QSize sizeHint() const override { return {width(), layout()->totalHeightForWidth(width())}; }
};

// History rows collapsed, expanded, hovered and just copied.
QWidget* historyRows()
{
    static test::ClockSleeper sleeper; // the copy confirmation never ends here
    const QString longOutput =
        u"Thanks for the notes from Tuesday. I moved the launch to Thursday so the team has time for a last "
        "review, and I asked design for the final screenshots. Marketing sends the announcement in the "
        "morning, and support has the new help pages ready."_s;
    return new FixedWidthColumn({new HistoryRow({ActionTheme::dictate, longOutput, u"Dictation · 2:14 PM · 54 words"_s}, {},
                                     sleeper.function()),
                      new HistoryRow({ActionTheme::edit, longOutput, u"Edit · Fix grammar · Yesterday"_s}, {},
                                     sleeper.function()),
                      new HistoryRow({ActionTheme::ask, u"ありがとう (arigatou) is the everyday way to say thank you."_s,
                                      u"Ask · Monday"_s},
                                     {}, sleeper.function()),
                      new HistoryRow({ActionTheme::dictate, u"Let's meet at 10 & bring the draft."_s,
                                      u"Dictation · 9:02 AM · 8 words"_s},
                                     {}, sleeper.function())},
                     460, 12);
}

void expandHoverAndCopy(QWidget& content)
{
    const QList<HistoryRow*> rows = content.findChildren<HistoryRow*>();
    QTest::mouseClick(rows[1], Qt::LeftButton, {}, QPoint(rows[1]->width() - 4, 8));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(rows[2], &enter);
    rows[3]->copy();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return rows[3]->copyButton()->crossFade().state() == QAbstractAnimation::Stopped
               && rows[1]->height() == rows[1]->heightForWidth(rows[1]->width());
    }));
}

// Quick Action rows on and off, with and without the menu.
QWidget* toggleRows()
{
    return new FixedWidthColumn({new ActionToggleRow({u"checkmark"_s, u"Fix grammar"_s, u"Correct spelling and grammar"_s, true}, {}),
                      new ActionToggleRow({u"arrow.triangle.2.circlepath"_s, u"Rewrite"_s,
                                           u"Say the same thing more clearly, keeping the meaning and the tone"_s,
                                           false},
                                          {}),
                      new ActionToggleRow({u"envelope"_s, u"Reply & sign off"_s, u"A friendly reply to an email"_s, true},
                                          {{}, [] {}, [] {}}),
                      new ActionToggleRow({u"ladybug"_s, u"Bug report"_s, u"Steps, expected and actual"_s, false},
                                          {{}, [] {}, [] {}})},
                     460, 0);
}

QWidget* symbolPicker()
{
    QStringList symbols;
    for (QStringView name : ActionSymbols::all)
        symbols.append(name.toString());
    auto* picker = new SymbolPicker(symbols, u"lightbulb"_s, {});
    picker->setFixedWidth(420);
    return picker;
}

// The three action cards with their pictures at one width.
QWidget* actionCards(int cardWidth)
{
    const auto card = [&](ActionKind kind, ActionTheme theme, const QString& title, const QString& blurb,
                          QStringList keys) {
        auto* widget = new ActionCard({theme, title, blurb, std::move(keys)}, new ActionIllustration(kind));
        widget->setFixedWidth(cardWidth + ActionCard::shadowMargins.left() + ActionCard::shadowMargins.right());
        return widget;
    };
    return row({card(ActionKind::dictate, ActionTheme::dictate, u"Dictate"_s,
                     u"Speak naturally. Ondrila writes it down, without the ums."_s, {u"Right Ctrl"_s}),
                card(ActionKind::edit, ActionTheme::edit, u"Edit"_s,
                     u"Select text and say what to change, or pick a Quick Action. Works in every app you write in."_s,
                     {u"Right Ctrl"_s, u"⇧ Shift"_s}),
                card(ActionKind::ask, ActionTheme::ask, u"Ask"_s, u"Ask anything."_s,
                     {u"Right Ctrl"_s, u"Space"_s})},
               Qt::Horizontal, 0);
}

void hoverFirstCard(QWidget& content)
{
    ActionCard* card = content.findChildren<ActionCard*>().front();
    QWidget* body = card->stageFrame()->parentWidget();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(body, &enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return card->hoverAnimation().state() == QAbstractAnimation::Stopped; }));
}

// One entry of many lines, expanded.
QWidget* longHistoryEntry()
{
    static test::ClockSleeper sleeper;
    const QString paragraph =
        u"Thanks for the notes from Tuesday. I moved the launch to Thursday so the team has time for a last "
        "review, and I asked design for the final screenshots. Marketing sends the announcement in the "
        "morning, and support has the new help pages ready."_s;
    return new FixedWidthColumn({new HistoryRow({ActionTheme::dictate, QStringList(3, paragraph).join(u' '),
                                                 u"Dictation · 2:14 PM · 162 words"_s},
                                                {}, sleeper.function())},
                                460, 0);
}

// Expands the row, the window growing to show it whole as the row settles (the pointer over it
// shows its buttons, and its text wraps narrower).
void expand(HistoryRow& row)
{
    const int collapsed = row.height();
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(row.width() - 4, 8));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        row.window()->adjustSize();
        return row.height() > collapsed && row.height() == row.heightForWidth(row.width());
    }));
}

// The components whose text wraps, with each font as the program's, in
// build/pictures/fonts/<font>/<component>-<variant>.png.
TEST(ComponentPicturesTest, WrappedTextInEachFont)
{
    const QFont programFont = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(programFont); });
    for (const QString& family : test::sansSerifFonts()) {
        SCOPED_TRACE(family.toStdString());
        QFont font = programFont;
        font.setFamily(family);
        QApplication::setFont(font);
        ASSERT_EQ(QFontInfo(QApplication::font()).family(), family) << "not installed";
        const QString folder = u"fonts/"_s + QString(family).remove(u' ') + u'/';
        const std::vector<test::Picture> pictures {
            {folder + u"action-cards-compact"_s, [] { return actionCards(230); }},
            {folder + u"action-cards-wide"_s, [] { return actionCards(300); }},
            {folder + u"history-long-entry-expanded"_s, longHistoryEntry,
             [](QWidget& content) { expand(*content.findChild<HistoryRow*>()); }},
        };
        for (const test::Picture& picture : pictures)
            EXPECT_EQ(test::writePictures(picture).size(), 3u);
    }
}

TEST(ComponentPicturesTest, EveryComponentInEveryVariant)
{
    const std::vector<test::Picture> pictures {
        buttons(u"primary"_s, u"Continue"_s, ButtonStyle::primary),
        buttons(u"secondary"_s, u"Reorder…"_s, ButtonStyle::secondary),
        buttons(u"link"_s, u"Open browser again"_s, ButtonStyle::link),
        buttons(u"inset"_s, u"Check for Updates"_s, ButtonStyle::inset),
        buttons(u"inset-destructive"_s, u"Sign Out"_s, ButtonStyle::inset, ButtonRole::destructive),
        buttons(u"glass"_s, u"Finish setup"_s, ButtonStyle::glass),
        buttons(u"glass-prominent"_s, u"Get more words"_s, ButtonStyle::glassProminent),
        {u"settings-section"_s, settingsSection},
        {u"sidebar-item"_s,
         [] {
             auto* column = row({new SidebarItem({u"Home"_s, u"house"_s, false}, {}),
                                 new SidebarItem({u"Dictation"_s, u"waveform"_s, false}, {}),
                                 new SidebarItem({u"Quick Actions"_s, u"bolt"_s, true}, {})},
                                Qt::Vertical, 2);
             column->setFixedWidth(220);
             return column;
         },
         [](QWidget& content) {
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
             QCoreApplication::sendEvent(content.findChildren<SidebarItem*>()[1], &enter);
         }},
        {u"stats-strip"_s,
         [] {
             auto* strip = new StatsStrip({u"All time"_s,
                                           {{u"text.word.spacing"_s, u"12,480"_s, u"words"_s},
                                            {u"clock"_s, u"3.2"_s, u"hours saved"_s},
                                            {u"flame"_s, u"6"_s, u"day streak"_s}}});
             strip->setFixedWidth(620);
             return strip;
         }},
        {u"text-fields"_s, fields},
        {u"display-title"_s,
         [] {
             auto* title = new DisplayTitle({u"Write anywhere"_s, u"with your voice, in any app you use."_s,
                                             u"Step 1 of 3"_s, OndrilaColor::teal, 40});
             title->setFixedWidth(520);
             return title;
         }},
        {u"glass-card"_s,
         [] {
             auto* card = new GlassCard(
                 20, new TextLabel({TextStyle::body, {}, ForegroundStyle::primary, true},
                                   u"Hold the key, speak, and let go. Ondrila writes what you said where your cursor is."_s));
             card->setFixedWidth(360);
             return card;
         }},
        {u"step-progress"_s,
         [] {
             auto* progress = new StepProgress({{u"Setup"_s, u"Practice"_s, u"Finish"_s}, 1, 0.5});
             progress->setFixedWidth(420);
             return progress;
         }},
        {u"keyboard-corner"_s, [] { return new KeyboardCorner({{}, {}, ActionTheme::dictate, 54}); }},
        {u"keyboard-corner-highlighted"_s,
         [] {
             using Key = KeyboardCorner::Key;
             return new KeyboardCorner({{Key::rightControl, Key::space}, {}, ActionTheme::ask, 54});
         }},
        {u"keyboard-corner-pressed"_s,
         [] {
             using Key = KeyboardCorner::Key;
             return new KeyboardCorner({{Key::rightControl, Key::space}, {Key::rightControl}, ActionTheme::ask, 54});
         }},
        {u"key-combo"_s,
         [] {
             return row({new KeyCombo({{u"F5"_s}, ActionTheme::dictate, false}),
                         new KeyCombo({{u"Right Ctrl"_s, u"⇧ Shift"_s}, ActionTheme::edit, false}),
                         new KeyCombo({{u"Right Ctrl"_s, u"Space"_s}, ActionTheme::ask, true})},
                        Qt::Horizontal, 24);
         }},
        {u"text-fields-capsule-focused"_s, fields, [](QWidget& content) { focusField(content, 0); }},
        {u"text-fields-multiline-focused"_s, fields, [](QWidget& content) { focusField(content, 1); }},
        {u"history-rows"_s, historyRows, expandHoverAndCopy},
        {u"action-toggle-rows"_s, toggleRows},
        {u"symbol-picker"_s, symbolPicker},
        {u"action-cards-compact"_s, [] { return actionCards(230); }, hoverFirstCard},
        {u"action-cards-wide"_s, [] { return actionCards(300); }, hoverFirstCard},
    };
    for (const test::Picture& picture : pictures) {
        SCOPED_TRACE(picture.component.toStdString());
        const std::vector<QString> written = test::writePictures(picture);
        ASSERT_EQ(written.size(), 3u);
        for (const QString& path : written)
            EXPECT_GT(QFileInfo(path).size(), 0);
    }
}

} // namespace
} // namespace ondrila
