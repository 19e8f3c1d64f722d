#include "app/onboarding/edit_practice.h"

#include "app/input/shortcut_probe.h"
#include "app/onboarding/mock_app_card.h"
#include "app/onboarding/practice_card.h"
#include "app/onboarding/practice_rules.h"
#include "app/onboarding/practice_texts.h"
#include "app/onboarding/success_note.h"
#include "app/panels/result_model.h"
#include "app/shell/app_environment.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ondrila {

EditPractice::EditPractice(AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : PracticePage(environment, model,
                   {.chord = Chord::edit,
                    .animatedPart = AnimatedPart::stage,
                    .stageTint = ActionTheme::edit.tint,
                    .stageSpacing = stageSpacing,
                    .title = PracticeTexts::editTitle(),
                    .subtitle = PracticeTexts::editSubtitle()},
                   parent)
{
    setObjectName(QStringLiteral("edit"));
    m_lines[0] = new PracticeLine({.number = 1, .done = false, .text = PracticeTexts::selectTheNote()});
    m_select = new OndrilaButton({.title = PracticeTexts::selectItForMe(), .symbol = {}, .style = ButtonStyle::link});
    connect(m_select, &QAbstractButton::clicked, this, &EditPractice::selectNote);
    m_lines[0]->addTrailing(m_select);
    m_lines[1] = m_press = new PressLine(2, ActionTheme::edit);
    m_lines[2] = new PracticeLine({.number = 3, .done = false, .text = {}});
    m_lines[2]->label()->setTextFormat(Qt::MarkdownText); // our own text, with its two names in bold
    m_frame.content->addWidget(new PracticeCard(ActionTheme::edit.tint, {m_lines.begin(), m_lines.end()}));
    auto* reassurance = new TextLabel({.text = TextStyle::callout, .weight = std::nullopt, .foreground = ForegroundStyle::secondary,
                                       .wraps = true},
                                      PracticeTexts::nothingChanges());
    reassurance->setAccessibleName(PracticeTexts::nothingChanges());
    m_frame.content->addWidget(reassurance);

    auto* editor = new PracticeEditor({}, PracticeTexts::noteEditor());
    m_note = editor->editor();
    m_note->setPlainText(PracticeTexts::note());
    m_frame.addToStage(new MockAppCard({PracticeTexts::notesApp(), QStringLiteral("note.text"), OndrilaColor::systemOrange, cardWidth}, editor));

    m_fixedRow = new QWidget;
    auto* fixedRow = new QHBoxLayout(m_fixedRow);
    fixedRow->setContentsMargins(fixedInset, 0, 0, 0);
    fixedRow->setSpacing(fixedSpacing);
    fixedRow->addWidget(new SuccessNote(PracticeTexts::fixed()), 0, Qt::AlignVCenter);
    m_tryAgain = new OndrilaButton({.title = PracticeTexts::tryAgain(), .symbol = {}, .style = ButtonStyle::link});
    connect(m_tryAgain, &QAbstractButton::clicked, this, &EditPractice::tryAgain);
    fixedRow->addWidget(m_tryAgain, 0, Qt::AlignVCenter);
    m_fixedRow->hide();
    m_frame.addToStage(m_fixedRow);

    connect(m_note, &QPlainTextEdit::textChanged, this, &EditPractice::follow);
    follow();
}

bool EditPractice::isFixed() const
{
    return PracticeRules::editFixed(m_environment.shortcutProbe().pressed(), m_note->toPlainText());
}

bool EditPractice::isDone() const
{
    return PracticeRules::editDone(m_environment.shortcutProbe().pressed(), m_note->toPlainText(),
                                   m_environment.result().presentation(), startPresentation());
}

void EditPractice::selectNote()
{
    m_note->setFocus(Qt::OtherFocusReason);
    m_note->selectAll();
}

void EditPractice::tryAgain()
{
    m_note->setPlainText(PracticeTexts::note());
    selectNote();
}

void EditPractice::appeared()
{
    focusLater([this] { selectNote(); });
}

void EditPractice::follow()
{
    PracticePage::follow();
    const bool pressed = wasPressed();
    const bool done = isDone();
    const bool fixed = isFixed();
    m_lines[0]->setData({.number = 1, .done = pressed, .text = PracticeTexts::selectTheNote()});
    m_press->setState(pressed, keys());
    m_lines[2]->setData({.number = 3, .done = done, .text = PracticeTexts::clickFixThenInsert(), .spokenText = PracticeTexts::clickFixThenInsertPlain()});
    showPart(fixed, [&] { m_fixedRow->setVisible(fixed); });
    m_frame.next->setEnabled(done);
}

} // namespace ondrila
