#include "app/pages/custom_action_editor.h"

#include "tests/app/pages/actions_page_fixture.h"
#include "tests/core/stores/store_test_support.h"
#include "ui/design/line_limited_label.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_picker.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"
#include "ui/hud/action_chip_label.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTest>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;
using Operation = test::FakeOndrilaAPI::Operation;
using std::chrono::milliseconds;
using test::customAction;

const QString family = u"👨‍👩‍👧"_s; // one character of five code points

// Types the text as key presses, each carrying one character (QTest::keyClicks knows only ASCII).
void typeInto(QWidget& field, const QString& text)
{
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = characters.toNextBoundary(); end != -1; end = characters.toNextBoundary()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(start, end - start));
        QApplication::sendEvent(&field, &press);
        start = end;
    }
}

// The widget Tab moves the focus to from this one.
QWidget* nextTabStop(QWidget* widget)
{
    QWidget* next = widget->nextInFocusChain();
    while (next != widget && !((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && !next->focusProxy()))
        next = next->nextInFocusChain();
    return next;
}

class CustomActionEditorTest : public ::testing::Test {
protected:
    CustomActionEditor& open(std::optional<UserAction> editing = std::nullopt)
    {
        editor = std::make_unique<CustomActionEditor>(page.store, std::move(editing));
        editor->show();
        return *editor;
    }

    QStringList sentBodies(Operation operation) const
    {
        QStringList bodies;
        for (const auto& call : page.api->calls(operation))
            bodies.append(QString::fromUtf8(test::compact(call.argument)));
        return bodies;
    }

    test::ActionsPage page;
    std::unique_ptr<CustomActionEditor> editor;
};

TEST_F(CustomActionEditorTest, NewAndEditModes)
{
    CustomActionEditor& fresh = open();
    EXPECT_EQ(fresh.titleLabel()->text(), u"New Quick Action"_s);
    EXPECT_EQ(fresh.saveButton()->data().title, u"Add Action"_s);
    EXPECT_FALSE(fresh.deleteButton());
    EXPECT_EQ(fresh.form().symbol, u"sparkles"_s);
    EXPECT_EQ(fresh.chip()->data().title, u"New action"_s);
    EXPECT_EQ(fresh.size(), CustomActionEditor::sheetSize);

    const QString longLabel = QString(45, u'x');
    CustomActionEditor& editing = open(customAction(u"c1"_s, longLabel, true, u"Shorten it."_s));
    EXPECT_EQ(editing.titleLabel()->text(), u"Edit Quick Action"_s);
    EXPECT_EQ(editing.saveButton()->data().title, u"Save"_s);
    ASSERT_TRUE(editing.deleteButton());
    EXPECT_EQ(editing.nameField()->text(), QString(40, u'x'));
    EXPECT_EQ(editing.instructionField()->toPlainText(), u"Shorten it."_s);
    EXPECT_EQ(editing.form().symbol, u"doc.text"_s);
    EXPECT_EQ(editing.symbolPicker()->selection(), u"doc.text"_s);
    EXPECT_EQ(editing.nameField()->accessibleName(), u"Name"_s);
    EXPECT_EQ(editing.instructionField()->accessibleName(), u"What should it do to the selected text?"_s);

    // Tab walks the sheet in reading order.
    EXPECT_EQ(nextTabStop(editing.nameField()), editing.symbolPicker()->tiles().front());
    EXPECT_EQ(nextTabStop(editing.instructionField()), editing.exampleButtons().front());
    EXPECT_EQ(nextTabStop(editing.exampleButtons().back()), editing.deleteButton());
}

TEST_F(CustomActionEditorTest, NamesAreCutAtFortyCharacters)
{
    const struct {
        const char* name;
        QString typed;
        QString kept;
    } cases[] = {
        {"exactly 40", QString(40, u'a'), QString(40, u'a')},
        {"41 typed", QString(41, u'a'), QString(40, u'a')},
        {"an emoji counts one", QString(39, u'a') + family + u"b"_s, QString(39, u'a') + family},
    };
    CustomActionEditor& view = open();
    for (const auto& testCase : cases) {
        view.nameField()->clear();
        view.nameField()->setFocus();
        typeInto(*view.nameField(), testCase.typed);
        EXPECT_EQ(view.nameField()->text(), testCase.kept) << testCase.name;
        EXPECT_EQ(view.form().name, testCase.kept) << testCase.name;
    }

    // Pasted.
    view.nameField()->clear();
    QApplication::clipboard()->setText(QString(41, u'p'));
    view.nameField()->paste();
    EXPECT_EQ(view.nameField()->text(), QString(40, u'p'));
}

TEST_F(CustomActionEditorTest, BlankNamesAndInstructionsCannotBeSaved)
{
    CustomActionEditor& view = open();
    view.instructionField()->setPlainText(u"Rewrite it."_s);
    for (const QString& name : {QString(), u"   "_s}) {
        view.nameField()->setText(name);
        EXPECT_EQ(view.chip()->data().title, u"New action"_s);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(view.chip())->text(QAccessible::Name), u"Chip preview: New action"_s);
        EXPECT_FALSE(view.saveButton()->isEnabled());
    }
    view.nameField()->setText(u"  Headline "_s);
    EXPECT_EQ(view.chip()->data().title, u"Headline"_s);
    EXPECT_TRUE(view.saveButton()->isEnabled());

    view.instructionField()->setPlainText(u"   "_s);
    EXPECT_EQ(view.counter()->text(), u"3 / 500"_s);
    EXPECT_FALSE(view.saveButton()->isEnabled());
}

TEST_F(CustomActionEditorTest, AChangedNameFadesIntoTheChipAndShowsAtOnceUnderReduceMotion)
{
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        CustomActionEditor& view = open();
        setViewEnvironment(view, {.reduceMotion = reduceMotion});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        for (SymbolPickerTile* tile : view.symbolPicker()->findChildren<SymbolPickerTile*>()) {
            if (!tile->isSelected()) {
                tile->click();
                break;
            }
        }
        EXPECT_FALSE(view.chipChange().isRunning()) << "a new icon is not a new name";

        view.nameField()->setText(u"Headline"_s);
        EXPECT_EQ(view.chip()->data().title, u"Headline"_s);
        EXPECT_EQ(view.chipChange().isRunning(), !reduceMotion);
        EXPECT_EQ(view.chipChange().animation().duration(), 150);
    }
}

TEST_F(CustomActionEditorTest, InstructionsCountUTF16Units)
{
    const struct {
        QString instruction;
        QString counter;
        bool saves;
    } cases[] = {
        {QString(500, u'i'), u"500 / 500"_s, true},
        {QString(501, u'i'), u"501 / 500"_s, false},
        {QString(499, u'i') + u"😀"_s, u"501 / 500"_s, false},
    };
    CustomActionEditor& view = open();
    view.nameField()->setText(u"Headline"_s);
    for (const auto& testCase : cases) {
        view.instructionField()->setPlainText(testCase.instruction);
        EXPECT_EQ(view.counter()->text(), testCase.counter);
        EXPECT_EQ(view.saveButton()->isEnabled(), testCase.saves) << testCase.counter.toStdString();
        EXPECT_EQ(view.counter()->tint(), testCase.saves ? std::nullopt : std::optional(OndrilaColor::systemRed));
    }
}

TEST_F(CustomActionEditorTest, AnExampleReplacesEveryFieldAndSavingUpdates)
{
    page.holdList({customAction(u"c1"_s, u"Mine"_s, true, u"Do mine."_s)});
    page.api->answers.updatedUserAction = customAction(u"c1"_s, u"Headline"_s, true, u"Turn it into one short, clear headline."_s);
    CustomActionEditor& view = open(page.store.mine().front());
    ASSERT_EQ(view.exampleButtons().size(), 6u);
    view.exampleButtons().back()->click();
    EXPECT_EQ(view.nameField()->text(), u"Headline"_s);
    EXPECT_EQ(view.form().symbol, u"doc.text"_s);
    EXPECT_EQ(view.symbolPicker()->selection(), u"doc.text"_s);
    EXPECT_EQ(view.instructionField()->toPlainText(), u"Turn it into one short, clear headline."_s);

    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isVisible(); }));
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_TRUE(page.api->calls(Operation::createUserAction).isEmpty());
    ASSERT_EQ(page.api->calls(Operation::updateUserAction).size(), 1);
    EXPECT_TRUE(sentBodies(Operation::updateUserAction).front().contains(u"\"id\":\"c1\""_s));
    EXPECT_EQ(page.store.mine().front().label, u"Headline"_s);
}

TEST_F(CustomActionEditorTest, AddingCreatesTheActionAndCloses)
{
    page.holdList({});
    page.api->answers.createdUserAction = customAction(u"new-1"_s, u"Shout"_s, true, u"Make it loud."_s);
    page.api->setDelay(Operation::createUserAction, milliseconds(20));
    CustomActionEditor& view = open();
    view.nameField()->setText(u" Shout "_s);
    view.symbolPicker()->tiles()[3]->click();
    view.instructionField()->setPlainText(u"Make it loud."_s);
    view.saveButton()->click();
    EXPECT_TRUE(view.isSaving());
    EXPECT_FALSE(view.saveButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isVisible(); }));
    EXPECT_EQ(view.result(), QDialog::Accepted);
    ASSERT_EQ(sentBodies(Operation::createUserAction).size(), 1);
    EXPECT_EQ(sentBodies(Operation::createUserAction).front(),
              u"{\"instruction\":\"Make it loud.\",\"name\":\"Shout\",\"symbol\":\"envelope\"}"_s);
    EXPECT_EQ(page.store.customActions().size(), 1);
}

TEST_F(CustomActionEditorTest, AFailedSaveKeepsTheInputAndShowsWhy)
{
    page.holdList({});
    page.api->failNext(Operation::createUserAction, APIError::server(422, u"bad"_s, u"That name is taken & more."_s));
    CustomActionEditor& view = open();
    view.nameField()->setText(u"Shout"_s);
    view.instructionField()->setPlainText(u"Make it loud."_s);
    view.saveButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.errorMessage().has_value(); }));
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.errorLabel()->fullText(), u"That name is taken & more."_s);
    EXPECT_TRUE(view.errorLabel()->isVisible());
    EXPECT_EQ(view.errorLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(view.nameField()->text(), u"Shout"_s);
    EXPECT_EQ(view.instructionField()->toPlainText(), u"Make it loud."_s);
    EXPECT_TRUE(view.saveButton()->isEnabled());
    EXPECT_TRUE(page.store.customActions().isEmpty());

    // The next attempt clears the message.
    page.api->setDelay(Operation::createUserAction, milliseconds(50));
    view.saveButton()->click();
    EXPECT_FALSE(view.errorLabel()->isVisible());
}

TEST_F(CustomActionEditorTest, DeleteAsksWithTheNameAsTypedAndCloses)
{
    page.holdList({customAction(u"c1"_s, u"Saved name"_s)});
    CustomActionEditor& view = open(page.store.mine().front());
    view.nameField()->setText(u"Typed name"_s);
    view.deleteButton()->click();
    ASSERT_TRUE(view.deleteConfirmation());
    EXPECT_EQ(view.deleteConfirmation()->text(), u"Delete “Typed name”?"_s);

    page.api->failNext(Operation::deleteUserAction, test::offline());
    view.confirmDelete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.errorMessage().has_value(); }));
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(page.store.mine().size(), 1);

    view.confirmDelete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isVisible(); }));
    EXPECT_TRUE(page.store.mine().isEmpty());
}

TEST_F(CustomActionEditorTest, EscapeAndCancelCloseWithoutSaving)
{
    CustomActionEditor& view = open();
    view.nameField()->setText(u"Shout"_s);
    view.instructionField()->setPlainText(u"Make it loud."_s);
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(view.isVisible());
    EXPECT_EQ(view.result(), QDialog::Rejected);

    CustomActionEditor& again = open();
    again.cancelButton()->click();
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(page.api->calls(Operation::createUserAction).isEmpty());
}

} // namespace
} // namespace ondrila
