#include "app/settings/history_settings.h"
#include "app/settings/history_settings_texts.h"
#include "core/stores/history_store.h"
#include "tests/app/settings/dev_server_settings_fixture.h"
#include "ui/account/progress_spinner.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/pop_up_picker.h"
#include "ui/design/settings_section.h"

#include <QMessageBox>
#include <QPushButton>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Change = HistorySettings::Change;
using enum HistoryRetention;

const QString settingsPath = u"/v1/me/settings"_s;
const QString historyPath = u"/v1/me/history"_s;

TEST(HistorySettingsDecisionTest, ShorterAsksLongerSavesTheSameDoesNothing)
{
    struct Row {
        HistoryRetention current;
        HistoryRetention chosen;
        Change change;
    };
    for (const Row& row : std::vector<Row> {
             {forever, forever, Change::none},
             {year, forever, Change::apply},
             {never, week, Change::apply},
             {forever, month, Change::confirm},
             {week, never, Change::confirm},
             {year, month, Change::confirm},
         }) {
        SCOPED_TRACE(HistorySettingsTexts::label(row.current).toStdString() + " to " + HistorySettingsTexts::label(row.chosen).toStdString());
        EXPECT_EQ(HistorySettings::changeFor(row.current, row.chosen), row.change);
    }
}

TEST(HistorySettingsDecisionTest, WhatTheQuestionSays)
{
    struct Row {
        HistoryRetention pending;
        QString title;
        QString action;
        QString message;
    };
    const QString older = u"Items older than that are deleted now, on every device."_s;
    for (const Row& row : std::vector<Row> {
             {never, u"Turn off History?"_s, u"Turn Off and Delete History"_s,
              u"Everything in History is deleted, and nothing new is kept."_s},
             {week, u"Keep history for 1 week?"_s, u"Delete Older Items"_s, older},
             {month, u"Keep history for 1 month?"_s, u"Delete Older Items"_s, older},
             {year, u"Keep history for 1 year?"_s, u"Delete Older Items"_s, older},
         }) {
        EXPECT_EQ(HistorySettingsTexts::shortenTitle(row.pending), row.title);
        EXPECT_EQ(HistorySettingsTexts::shortenAction(row.pending), row.action);
        EXPECT_EQ(HistorySettingsTexts::shortenMessage(row.pending), row.message);
    }
}

class HistorySettingsTest : public test::DevServerSettingsFixture {
protected:
    HistorySettings& showPage()
    {
        page = std::make_unique<HistorySettings>(*environment);
        page->show();
        return *page;
    }

    QString serverRetention() { return server.state().userData.historyRetention; }
    std::optional<QString> footer() const { return page->historySection()->data().footer; }

    // The destructive button of an open question.
    static QAbstractButton* confirmButton(QMessageBox* box)
    {
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::DestructiveRole)
                return button;
        }
        return nullptr;
    }

    std::unique_ptr<HistorySettings> page;
};

TEST_F(HistorySettingsTest, SignedOutEverythingIsDisabledAndShowsForever)
{
    startGraph(false);
    server.state().userData.historyRetention = u"year"_s;
    HistorySettings& shown = showPage();
    EXPECT_FALSE(shown.retentionPicker()->isEnabled());
    EXPECT_EQ(shown.retentionPicker()->selectedTitle(), u"Forever"_s);
    EXPECT_FALSE(shown.deleteButton()->isEnabled());
    EXPECT_FALSE(shown.savingIndicator()->isVisible());
}

TEST_F(HistorySettingsTest, UntilTheAccountIsInThePickerWaitsRatherThanShowForever)
{
    server.state().userData.historyRetention = u"year"_s;
    server.pushFault({.path = u"/v1/me"_s, .method = u"GET"_s, .delay = std::chrono::milliseconds(400)});
    startGraph();
    ASSERT_TRUE(eventually([&] { return environment->auth().isSignedIn(); }));
    HistorySettings& shown = showPage();
    ASSERT_FALSE(environment->auth().me().has_value());
    EXPECT_FALSE(shown.retentionPicker()->isEnabled());
    EXPECT_TRUE(shown.deleteButton()->isEnabled());

    ASSERT_TRUE(accountLoaded());
    EXPECT_TRUE(shown.retentionPicker()->isEnabled());
    EXPECT_EQ(shown.retentionPicker()->selectedTitle(), u"1 year"_s);
}

TEST_F(HistorySettingsTest, ALongerRetentionIsSavedAtOnceWithTheSpinner)
{
    server.state().userData.historyRetention = u"year"_s;
    startGraph();
    ASSERT_TRUE(accountLoaded());
    HistorySettings& shown = showPage();
    server.pushFault({.path = settingsPath, .method = u"PATCH"_s, .delay = std::chrono::milliseconds(300)});
    shown.choose(forever);
    EXPECT_EQ(shown.retentionConfirmation(), nullptr);
    EXPECT_TRUE(shown.isSaving());
    EXPECT_TRUE(shown.savingIndicator()->isVisible());
    EXPECT_FALSE(shown.retentionPicker()->isEnabled());
    EXPECT_EQ(shown.retentionPicker()->selectedTitle(), u"1 year"_s) << "the account's until it is saved";

    ASSERT_TRUE(eventually([&] { return !shown.isSaving(); }));
    EXPECT_EQ(serverRetention(), u"forever"_s);
    EXPECT_EQ(shown.retentionPicker()->selectedTitle(), u"Forever"_s);
    EXPECT_FALSE(shown.savingIndicator()->isVisible());
    EXPECT_TRUE(shown.retentionPicker()->isEnabled());
    EXPECT_EQ(footer(), std::nullopt);
}

TEST_F(HistorySettingsTest, AShorterRetentionAsksFirstAndCancellingSendsNothing)
{
    startGraph();
    ASSERT_TRUE(accountLoaded());
    HistorySettings& shown = showPage();
    PopUpPicker* picker = shown.retentionPicker();
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Up); // Forever to 1 year, as a closed menu does
    QMessageBox* question = shown.retentionConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(shown.pending(), year);
    EXPECT_EQ(question->text(), u"Keep history for 1 year?"_s);
    EXPECT_EQ(question->informativeText(), u"Items older than that are deleted now, on every device."_s);
    EXPECT_EQ(confirmButton(question)->text(), u"Delete Older Items"_s);
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_EQ(picker->selectedTitle(), u"Forever"_s);

    QTest::keyClick(question, Qt::Key_Escape);
    EXPECT_EQ(shown.pending(), std::nullopt);
    ASSERT_TRUE(eventually([&] { return !shown.retentionConfirmation(); }));
    QTest::qWait(100);
    EXPECT_EQ(requestsTo(settingsPath, u"PATCH"_s), 0);
    EXPECT_EQ(picker->selectedTitle(), u"Forever"_s);

    shown.choose(month);
    ASSERT_NE(shown.retentionConfirmation(), nullptr);
    confirmButton(shown.retentionConfirmation())->click();
    EXPECT_TRUE(shown.isSaving());
    ASSERT_TRUE(eventually([&] { return !shown.isSaving(); }));
    EXPECT_EQ(serverRetention(), u"month"_s);
    EXPECT_EQ(picker->selectedTitle(), u"1 month"_s);
    EXPECT_EQ(shown.pending(), std::nullopt);
}

TEST_F(HistorySettingsTest, TurningHistoryOffAsksItsOwnQuestion)
{
    startGraph();
    ASSERT_TRUE(accountLoaded());
    HistorySettings& shown = showPage();
    shown.choose(never);
    QMessageBox* question = shown.retentionConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), u"Turn off History?"_s);
    EXPECT_EQ(confirmButton(question)->text(), u"Turn Off and Delete History"_s);
    confirmButton(question)->click();
    ASSERT_TRUE(eventually([&] { return serverRetention() == u"never"_s && !shown.isSaving(); }));
    EXPECT_EQ(shown.retentionPicker()->selectedTitle(), u"Don't keep"_s);
}

TEST_F(HistorySettingsTest, AFailedSaveShowsWhyAndKeepsTheRetention)
{
    server.state().userData.historyRetention = u"year"_s;
    startGraph();
    ASSERT_TRUE(accountLoaded());
    HistorySettings& shown = showPage();
    server.pushFault({.path = settingsPath, .method = u"PATCH"_s, .status = 500});
    shown.choose(forever);
    ASSERT_TRUE(eventually([&] { return !shown.isSaving(); }));
    ASSERT_TRUE(footer().has_value());
    EXPECT_FALSE(footer()->isEmpty());
    EXPECT_EQ(shown.errorMessage(), footer());
    EXPECT_EQ(shown.retentionPicker()->selectedTitle(), u"1 year"_s);
    EXPECT_FALSE(shown.savingIndicator()->isVisible());
    EXPECT_EQ(serverRetention(), u"year"_s);

    shown.choose(forever); // the next change clears it
    EXPECT_EQ(footer(), std::nullopt);
    ASSERT_TRUE(eventually([&] { return !shown.isSaving(); }));
    EXPECT_EQ(serverRetention(), u"forever"_s);
}

TEST_F(HistorySettingsTest, DeleteAllClearsHistoryAndAFailureIsShownHere)
{
    server.state().userData.addSamples();
    startGraph();
    ASSERT_TRUE(accountLoaded());
    ASSERT_FALSE(server.state().userData.history.isEmpty());
    HistorySettings& shown = showPage();

    server.pushFault({.path = historyPath, .method = u"DELETE"_s, .status = 500});
    shown.deleteButton()->click();
    QMessageBox* question = shown.clearConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), u"Delete all history?"_s);
    EXPECT_EQ(question->informativeText(), u"Every item is removed on every device. This can't be undone."_s);
    confirmButton(question)->click();
    ASSERT_TRUE(eventually([&] { return footer().has_value(); })) << "a failed delete said nothing";
    EXPECT_EQ(footer(), environment->history().errorMessage());
    EXPECT_FALSE(server.state().userData.history.isEmpty());

    shown.deleteButton()->click();
    ASSERT_NE(shown.clearConfirmation(), nullptr);
    confirmButton(shown.clearConfirmation())->click();
    EXPECT_EQ(footer(), std::nullopt);
    ASSERT_TRUE(eventually([&] { return server.state().userData.history.isEmpty(); }));
    QTest::qWait(100); // the answer reaches the page
    EXPECT_EQ(footer(), std::nullopt);
}

} // namespace
} // namespace ondrila
