#include "app/pages/dictation_view.h"

#include "app/onboarding/language_chips.h"
#include "app/pages/page_card.h"
#include "app/pages/style_card.h"
#include "app/pages/style_section.h"
#include "app/pages/vocabulary_card.h"
#include "ui/design/text_label.h"
#include "tests/app/pages/dictation_page_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/removable_chip.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using std::chrono::milliseconds;
using test::dictationPreferences;

QStringList chipTexts(const std::vector<RemovableChip*>& chips)
{
    QStringList texts;
    for (const RemovableChip* chip : chips)
        texts.append(chip->data().text);
    return texts;
}

QStringList sentPatches(const test::FakeOndrilaAPI& api)
{
    QStringList bodies;
    for (const auto& call : api.calls(Operation::updateDictation))
        bodies.append(QString::fromUtf8(test::compact(call.argument)));
    return bodies;
}

StyleCard* card(DictationView& view, const QString& id)
{
    for (StyleCard* card : view.styleSection()->cards()) {
        if (card->data().style.id == id)
            return card;
    }
    return nullptr;
}

QString selectedStyle(DictationView& view)
{
    QString selected;
    for (StyleCard* card : view.styleSection()->cards()) {
        if (card->data().isSelected)
            selected += card->data().style.id;
    }
    return selected;
}

QStringList words(int count)
{
    QStringList words;
    for (int index = 0; index < count; ++index)
        words.append(u"Word%1"_s.arg(index));
    return words;
}

bool accessiblySelected(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget)->state().selected;
}

class DictationViewTest : public ::testing::Test {
protected:
    test::DictationPage page;
};

TEST_F(DictationViewTest, LoadingStates)
{
    page.api->setDelay(Operation::dictationPreferences, milliseconds(50));
    page.api->failNext(Operation::dictationPreferences, APIError::server(500, u"boom"_s, u"Boom"_s));
    DictationView& view = page.open();
    // Nothing loaded: the spinner only, and the languages.
    EXPECT_TRUE(view.loadingIndicator()->isVisible());
    EXPECT_FALSE(view.loadErrorCard()->isVisible());
    EXPECT_FALSE(view.vocabularyCard()->isVisible());
    EXPECT_FALSE(view.styleSection()->isVisible());
    EXPECT_TRUE(view.languageChips()->isVisible());

    // A failed first load: its message and "Try Again"; the card stays while the retry runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.loadErrorCard()->isVisible(); }));
    EXPECT_EQ(view.loadErrorLabel()->text(), u"Your dictation settings couldn't be loaded. Try again in a moment."_s);
    EXPECT_FALSE(view.loadingIndicator()->isVisible());
    EXPECT_TRUE(view.languageChips()->isVisible());
    page.api->answers.dictation = dictationPreferences({u"Ondrila"_s});
    view.tryAgainButton()->click();
    EXPECT_TRUE(page.store.isLoading());
    EXPECT_TRUE(view.loadErrorCard()->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return view.vocabularyCard()->isVisible(); }));
    EXPECT_TRUE(view.styleSection()->isVisible());
    EXPECT_FALSE(view.loadErrorCard()->isVisible());
    EXPECT_FALSE(view.loadingIndicator()->isVisible());
    EXPECT_TRUE(view.languageChips()->isVisible());
}

TEST_F(DictationViewTest, EveryVisitWhileSignedInReloadsAndLeavingCancels)
{
    page.openLoaded(dictationPreferences({}));
    EXPECT_EQ(page.api->calls(Operation::dictationPreferences).size(), 1);
    page.view->hide();
    page.view->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.api->calls(Operation::dictationPreferences).size() == 2; }));

    // A fresh page whose first load is stopped by leaving keeps "Cancelled.".
    page.store.reset();
    page.api->setDelay(Operation::dictationPreferences, milliseconds(5000));
    page.open();
    ASSERT_TRUE(page.view->isLoadRunning());
    page.view->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.store.isLoading(); }));
    EXPECT_EQ(page.store.loadError(), u"Cancelled."_s);
}

TEST_F(DictationViewTest, SignedOutLoadsNothingAndSigningInLoads)
{
    page.signedIn = false;
    page.api->answers.dictation = dictationPreferences({u"Ondrila"_s});
    DictationView& view = page.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isLoadRunning(); }));
    EXPECT_TRUE(page.api->calls(Operation::dictationPreferences).isEmpty());
    EXPECT_TRUE(view.loadingIndicator()->isVisible());
    EXPECT_TRUE(view.languageChips()->isVisible());

    view.signedInChanged(); // unchanged: nothing happens
    EXPECT_TRUE(page.api->calls(Operation::dictationPreferences).isEmpty());
    page.signedIn = true;
    view.signedInChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.vocabularyCard()->isVisible(); }));
    EXPECT_EQ(page.api->calls(Operation::dictationPreferences).size(), 1);
}

TEST_F(DictationViewTest, VocabularyCountChipsAndAddButton)
{
    const QStringList twelve = words(12);
    DictationView& view = page.openLoaded(dictationPreferences(twelve));
    VocabularyCard& card = *view.vocabularyCard();
    EXPECT_EQ(card.countLabel()->text(), u"12 of 100"_s);
    EXPECT_EQ(chipTexts(card.chips()), twelve);
    EXPECT_EQ(card.chips()[0]->removeButton()->accessibleName(), u"Remove Word0"_s);
    EXPECT_EQ(card.field()->accessibleName(), u"Add a word or name, or paste a list"_s);

    for (const QString& text : {u""_s, u"   "_s, u" ,; \n"_s}) {
        card.field()->setText(text);
        EXPECT_FALSE(card.addButton()->isEnabled()) << text.toStdString();
    }
    QTest::keyClick(card.field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.errorLabel()->isVisible(); }));
    EXPECT_EQ(card.errorLabel()->text(), u"Type a word first."_s);
    QTest::keyClicks(card.field(), u"K"_s);
    EXPECT_FALSE(card.errorLabel()->isVisible()); // typing clears the red line
    EXPECT_TRUE(card.addButton()->isEnabled());
}

TEST_F(DictationViewTest, EmptyVocabularyHasNoChipArea)
{
    DictationView& view = page.openLoaded(dictationPreferences({}));
    EXPECT_EQ(view.vocabularyCard()->countLabel()->text(), u"0 of 100"_s);
    EXPECT_FALSE(view.vocabularyCard()->chipArea()->isVisible());
}

TEST_F(DictationViewTest, TooLongWordsAddNothing)
{
    const QString emoji = u"\U0001F469\u200D\U0001F469\u200D\U0001F467"_s; // one character, 8 units
    const struct {
        QString text;
        std::optional<QString> error;
    } rows[] = {
        {u"Ondrila, "_s + QString(61, u'a') + u", "_s + QString(70, u'b'),
         u"\u201C"_s + QString(24, u'a') + u"\u2026\u201D is too long. Keep each word under 60 characters."_s},
        {QString(60, u'a'), std::nullopt},
        {QString(59, u'a') + u"\U0001F600"_s, u"\u201C"_s + QString(24, u'a')
                                                 + u"\u2026\u201D is too long. Keep each word under 60 characters."_s},
        {emoji.repeated(30), u"\u201C"_s + emoji.repeated(24) + u"\u2026\u201D is too long. Keep each word under 60 characters."_s},
    };
    DictationView& view = page.openLoaded(dictationPreferences({}));
    VocabularyCard& card = *view.vocabularyCard();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        card.field()->setText(row.text);
        page.api->answers.dictation = dictationPreferences({row.text});
        const qsizetype sent = page.api->calls(Operation::updateDictation).size();
        view.addTerms();
        if (row.error) {
            EXPECT_EQ(card.errorLabel()->text(), *row.error);
            EXPECT_EQ(card.field()->text(), row.text);
            EXPECT_EQ(page.api->calls(Operation::updateDictation).size(), sent);
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return card.field()->text().isEmpty(); }));
            EXPECT_FALSE(card.errorLabel()->isVisible());
            EXPECT_EQ(page.api->calls(Operation::updateDictation).size(), sent + 1);
        }
    }
}

TEST_F(DictationViewTest, KnownWordsEmptyTheFieldWithANotice)
{
    DictationView& view = page.openLoaded(dictationPreferences({u"Ondrila"_s, u"Tavrenko"_s}));
    VocabularyCard& card = *view.vocabularyCard();
    card.field()->setText(u"ondrila; TAVRENKO"_s);
    QTest::keyClick(card.field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.errorLabel()->isVisible(); }));
    EXPECT_EQ(card.errorLabel()->text(), u"Already in your vocabulary."_s);
    EXPECT_TRUE(card.field()->text().isEmpty());
    EXPECT_TRUE(page.api->calls(Operation::updateDictation).isEmpty());
    QTest::keyClicks(card.field(), u"x"_s);
    EXPECT_FALSE(card.errorLabel()->isVisible());
}

TEST_F(DictationViewTest, AddingPastTheLimitShowsTheRefusalAndKeepsTheText)
{
    DictationView& view = page.openLoaded(dictationPreferences(words(98)));
    VocabularyCard& card = *view.vocabularyCard();
    card.field()->setText(u"x, y, z"_s);
    card.addButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.errorLabel()->isVisible(); }));
    EXPECT_EQ(card.errorLabel()->text(), u"Your vocabulary holds up to 100 words. Remove some to add more."_s);
    EXPECT_EQ(card.field()->text(), u"x, y, z"_s);
    EXPECT_EQ(card.chips().size(), 98u);
}

TEST_F(DictationViewTest, ASuccessfulAddKeepsTextTypedWhileItRan)
{
    DictationView& view = page.openLoaded(dictationPreferences({}));
    VocabularyCard& card = *view.vocabularyCard();
    page.api->setDelay(Operation::updateDictation, milliseconds(50));
    page.api->answers.dictation = dictationPreferences({u"Ondrila"_s});
    card.field()->setText(u"Ondrila"_s);
    card.addButton()->click();
    EXPECT_EQ(chipTexts(card.chips()), (QStringList{u"Ondrila"_s})); // shown before the save ends
    EXPECT_FALSE(card.chipsChange().isRunning()); // the chips were hidden while there were none
    QTest::keyClicks(card.field(), u", Tavrenko"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.store.pendingSaves() == 0; }));
    EXPECT_EQ(card.field()->text(), u"Ondrila, Tavrenko"_s);

    card.field()->setText(u"Tavrenko"_s);
    page.api->answers.dictation = dictationPreferences({u"Ondrila"_s, u"Tavrenko"_s});
    card.addButton()->click();
    EXPECT_TRUE(card.chipsChange().isRunning()) << "the added chip does not fade in";
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.field()->text().isEmpty(); }));
    EXPECT_EQ(chipTexts(card.chips()), (QStringList{u"Ondrila"_s, u"Tavrenko"_s}));
}

TEST_F(DictationViewTest, ARefusedRemoveBringsTheChipBackWithTheAlert)
{
    DictationView& view = page.openLoaded(dictationPreferences({u"Ondrila"_s, u"Tavrenko"_s}));
    VocabularyCard& card = *view.vocabularyCard();
    page.api->setDelay(Operation::updateDictation, milliseconds(50));
    page.api->failNext(Operation::updateDictation, test::offline());
    card.chips()[0]->removeButton()->click();
    EXPECT_EQ(chipTexts(card.chips()), (QStringList{u"Tavrenko"_s}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.errorMessage().has_value(); }));
    EXPECT_EQ(chipTexts(card.chips()), (QStringList{u"Ondrila"_s, u"Tavrenko"_s}));
    ASSERT_TRUE(view.alert());
    EXPECT_TRUE(view.alert()->isVisible());
    EXPECT_EQ(view.alert()->text(), u"Couldn't save your dictation settings"_s);
    EXPECT_EQ(view.alert()->informativeText(), u"You're offline."_s);
    view.alert()->button(QMessageBox::Ok)->click();
    EXPECT_FALSE(view.errorMessage().has_value());
}

TEST_F(DictationViewTest, ChoosingStyles)
{
    DictationView& view = page.openLoaded(dictationPreferences({}, u"default"_s));
    StyleSection& style = *view.styleSection();
    EXPECT_EQ(selectedStyle(view), u"default"_s);
    EXPECT_TRUE(accessiblySelected(card(view, u"default"_s)));
    EXPECT_FALSE(accessiblySelected(card(view, u"verbatim"_s)));
    EXPECT_TRUE(style.example()->isVisible());
    EXPECT_EQ(style.example()->insertedLabel()->text(), u"Let's meet on Tuesday at ten."_s);
    EXPECT_EQ(style.example()->saidLabel()->text(), u"Um, so, let's meet on, uh, Tuesday at ten."_s);
    EXPECT_FALSE(style.instructionPanel()->isVisible());

    page.api->answers.dictation = dictationPreferences({}, u"verbatim"_s);
    card(view, u"verbatim"_s)->click();
    EXPECT_EQ(selectedStyle(view), u"verbatim"_s);
    EXPECT_TRUE(style.example()->insertedChange().isRunning()) << "the new example does not fade in";
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.store.pendingSaves() == 0; }));
    EXPECT_EQ(sentPatches(*page.api), (QStringList{uR"({"style":"verbatim"})"_s}));
    EXPECT_EQ(style.example()->insertedLabel()->text(), u"Um, so, let's meet on, uh, Tuesday at ten."_s);

    // A refusal: the alert, and the selection returns.
    page.api->setDelay(Operation::updateDictation, milliseconds(50));
    page.api->failNext(Operation::updateDictation, APIError::server(500, u"boom"_s, u"Boom"_s));
    card(view, u"formal"_s)->click();
    EXPECT_EQ(selectedStyle(view), u"formal"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.errorMessage().has_value(); }));
    EXPECT_EQ(selectedStyle(view), u"verbatim"_s);
    EXPECT_TRUE(view.alert()->isVisible());
}

TEST_F(DictationViewTest, WritingACustomInstruction)
{
    DictationView& view = page.openLoaded(dictationPreferences({}, u"default"_s));
    StyleSection& style = *view.styleSection();
    card(view, u"custom"_s)->click();
    EXPECT_TRUE(view.isWritingCustom());
    EXPECT_EQ(selectedStyle(view), u"custom"_s);
    EXPECT_TRUE(style.instructionPanel()->isVisible());
    EXPECT_FALSE(style.example()->isVisible());
    EXPECT_TRUE(style.cancelButton()->isVisible());
    EXPECT_EQ(style.confirmButton()->data().title, u"Use This Instruction"_s);
    EXPECT_FALSE(style.confirmButton()->isEnabled());
    EXPECT_TRUE(page.api->calls(Operation::updateDictation).isEmpty());

    // Only spaces and line breaks count nothing; over 500 turns the counter red.
    QTest::keyClicks(style.editor(), u"  "_s);
    style.editor()->insertPlainText(u"\n \n"_s);
    EXPECT_EQ(style.counter()->text(), u"0 / 500"_s);
    EXPECT_FALSE(style.confirmButton()->isEnabled());
    style.editor()->setPlainText(QString(501, u'a'));
    EXPECT_EQ(style.counter()->text(), u"501 / 500"_s);
    EXPECT_TRUE(style.counter()->tint().has_value());
    EXPECT_FALSE(style.confirmButton()->isEnabled());
    style.editor()->setPlainText(QString(499, u'a') + u"\U0001F600"_s);
    EXPECT_EQ(style.counter()->text(), u"501 / 500"_s);
    style.editor()->setPlainText(QString(498, u'a') + u"\U0001F600"_s);
    EXPECT_FALSE(style.counter()->tint().has_value());
    EXPECT_TRUE(style.confirmButton()->isEnabled());

    // Another style closes the panel and keeps the draft; the custom card reopens it.
    style.editor()->setPlainText(u"  Write in British English.\n"_s);
    page.api->answers.dictation = dictationPreferences({}, u"verbatim"_s);
    card(view, u"verbatim"_s)->click();
    EXPECT_FALSE(view.isWritingCustom());
    EXPECT_FALSE(style.instructionPanel()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.store.pendingSaves() == 0; }));
    card(view, u"custom"_s)->click();
    EXPECT_EQ(style.editor()->toPlainText(), u"  Write in British English.\n"_s);

    // Confirming sends the trimmed text with the custom style; "Save" then waits for a change.
    page.api->answers.dictation = dictationPreferences({}, u"custom"_s, u"Write in British English."_s);
    style.confirmButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isWritingCustom(); }));
    EXPECT_EQ(sentPatches(*page.api).last(), uR"({"customInstruction":"Write in British English.","style":"custom"})"_s);
    EXPECT_EQ(style.editor()->toPlainText(), u"Write in British English."_s);
    EXPECT_FALSE(style.cancelButton()->isVisible());
    EXPECT_EQ(style.confirmButton()->data().title, u"Save"_s);
    EXPECT_FALSE(style.confirmButton()->isEnabled());
    style.editor()->setPlainText(u" Write in British English. "_s);
    EXPECT_FALSE(style.confirmButton()->isEnabled());
    style.editor()->setPlainText(u"Write in British English, briefly."_s);
    EXPECT_TRUE(style.confirmButton()->isEnabled());
}

TEST_F(DictationViewTest, CancelPutsTheSavedInstructionBack)
{
    DictationView& view = page.openLoaded(dictationPreferences({}, u"default"_s, u"Be brief."_s));
    StyleSection& style = *view.styleSection();
    EXPECT_EQ(style.editor()->toPlainText(), u"Be brief."_s);
    // With an instruction saved, the custom card switches the style at once.
    page.api->answers.dictation = dictationPreferences({}, u"custom"_s, u"Be brief."_s);
    style.editor()->setPlainText(u"Unsaved"_s);
    card(view, u"custom"_s)->click();
    EXPECT_FALSE(view.isWritingCustom());
    EXPECT_EQ(style.editor()->toPlainText(), u"Be brief."_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.store.pendingSaves() == 0; }));
    EXPECT_EQ(sentPatches(*page.api), (QStringList{uR"({"style":"custom"})"_s}));
    EXPECT_EQ(style.confirmButton()->data().title, u"Save"_s);

    // Cancel under another saved style.
    test::DictationPage other;
    DictationView& second = other.openLoaded(dictationPreferences({}, u"default"_s));
    card(second, u"custom"_s)->click();
    second.styleSection()->editor()->setPlainText(u"Draft"_s);
    second.styleSection()->cancelButton()->click();
    EXPECT_FALSE(second.isWritingCustom());
    EXPECT_EQ(selectedStyle(second), u"default"_s);
    EXPECT_EQ(second.styleSection()->editor()->toPlainText(), QString());
}

TEST_F(DictationViewTest, AReloadKeepsWhatWasTypedIntoTheEditor)
{
    DictationView& view = page.openLoaded(dictationPreferences({}, u"custom"_s, u"Be brief."_s));
    StyleSection& style = *view.styleSection();
    EXPECT_EQ(style.editor()->toPlainText(), u"Be brief."_s);
    page.api->setDelay(Operation::dictationPreferences, milliseconds(50));
    view.hide();
    view.show();
    ASSERT_TRUE(view.isLoadRunning());
    style.editor()->selectAll();
    QTest::keyClicks(style.editor(), u"Be very brief."_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isLoadRunning(); }));
    EXPECT_EQ(style.editor()->toPlainText(), u"Be very brief."_s);
    EXPECT_TRUE(style.confirmButton()->isEnabled());
}

TEST_F(DictationViewTest, LanguagesReachTheSettings)
{
    page.signedIn = false;
    page.settings.setLanguages({u"en"_s});
    DictationView& view = page.open();
    LanguageChips& chips = *view.languageChips();
    ASSERT_EQ(chips.chips().size(), 1u);
    EXPECT_FALSE(chips.chips()[0]->removeButton()->isVisibleTo(&chips));
    EXPECT_TRUE(chips.addButton()->isVisibleTo(&chips));

    for (const QString& name : {u"Deutsch"_s, u"Français"_s, u"Español"_s}) {
        const QList<QAction*> items = chips.addMenu()->actions();
        const auto item = std::find_if(items.begin(), items.end(), [&](QAction* action) { return action->text() == name; });
        ASSERT_NE(item, items.end()) << name.toStdString();
        (*item)->trigger();
    }
    EXPECT_EQ(page.settings.languages(), (QStringList{u"en"_s, u"de"_s, u"fr"_s, u"es"_s}));
    ASSERT_EQ(chips.chips().size(), 4u);
    EXPECT_FALSE(chips.addButton()->isVisibleTo(&chips));
    EXPECT_TRUE(chips.chips()[1]->removeButton()->isVisibleTo(&chips));

    chips.chips()[1]->removeButton()->click();
    EXPECT_EQ(page.settings.languages(), (QStringList{u"en"_s, u"fr"_s, u"es"_s}));
    EXPECT_TRUE(chips.addButton()->isVisibleTo(&chips));

    page.layouts.languageList = {u"de"_s, u"fr"_s};
    chips.addMenu()->actions().last()->trigger();
    EXPECT_EQ(page.settings.languages(), page.settings.detectedLanguages());
    EXPECT_EQ(chipTexts(chips.chips()).size(), page.settings.languages().size());
}

} // namespace
} // namespace ondrila
