#include "app/onboarding/ask_practice.h"

#include "app/input/shortcut_probe.h"
#include "app/onboarding/practice_card.h"
#include "app/onboarding/practice_rules.h"
#include "app/onboarding/practice_texts.h"
#include "app/onboarding/success_note.h"
#include "app/panels/hud_model.h"
#include "app/panels/result_model.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/spring.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"
#include "ui/hud/result_card.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <QTextEdit>

namespace ondrila {

AskPractice::AskPractice(AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : PracticePage(environment, model,
                   {.chord = Chord::ask,
                    .animatedPart = AnimatedPart::content,
                    .stageTint = ActionTheme::ask.tint,
                    .stageSpacing = stageSpacing,
                    .title = PracticeTexts::askTitle(),
                    .subtitle = PracticeTexts::askSubtitle()},
                   parent)
{
    setObjectName(QStringLiteral("ask"));
    m_lines[0] = m_press = new PressLine(1, ActionTheme::ask);
    m_lines[1] = new PracticeLine({.number = 2, .done = false, .text = PracticeTexts::askTheQuestion()});
    m_lines[2] = new PracticeLine({.number = 3, .done = false, .text = PracticeTexts::pressAgainToSend()});
    m_frame.content->addWidget(new PracticeCard(ActionTheme::ask.tint, {m_lines.begin(), m_lines.end()}));
    m_success = new SuccessNote(PracticeTexts::thatsAsk());
    m_success->hide();
    m_frame.content->addWidget(m_success, 0, Qt::AlignLeft);

    m_sample = new ResultCard({.title = PracticeTexts::askQuestion(),
                               .symbol = ActionTheme::ask.symbol.toString(),
                               .theme = ActionTheme::ask,
                               .text = PracticeTexts::askAnswer(),
                               .actions = {},
                               .dismissKey = {}},
                              {.onAction = [](ResultCard::Action) {}, .onClose = [] {}});
    // A picture of a card: it takes no clicks and no focus.
    m_sample->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_sample->setFocusPolicy(Qt::NoFocus);
    m_sample->textView()->setFocusPolicy(Qt::NoFocus);
    m_opacity = new QGraphicsOpacityEffect(m_sample);
    m_opacity->setOpacity(1);
    m_opacity->setEnabled(false); // only while it dims
    m_sample->setGraphicsEffect(m_opacity);
    m_frame.addToStage(m_sample);
    auto* explanation = new TextLabel({.text = TextStyle::callout, .weight = std::nullopt, .foreground = ForegroundStyle::secondary,
                                       .wraps = true},
                                      PracticeTexts::answerShowsUp());
    explanation->setAccessibleName(PracticeTexts::answerShowsUp());
    explanation->setContentsMargins(0, explanationInset, 0, 0);
    explanation->setAlignment(Qt::AlignHCenter);
    m_frame.addToStage(explanation, {});

    const Motion fade = reducedMotionFade();
    m_fade.setDuration(int(fade.duration.count()));
    m_fade.setEasingCurve(fade.curve);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity->setOpacity(value.toReal());
        m_opacity->setEnabled(value.toReal() < 1);
    });

    connect(&environment.hud(), &HUDModel::stateChanged, this, &AskPractice::follow);
    follow();
}

bool AskPractice::isDone() const
{
    return PracticeRules::askDone(m_environment.shortcutProbe().pressed(), m_environment.result().presentation(),
                                  startPresentation());
}

void AskPractice::follow()
{
    PracticePage::follow();
    const bool done = isDone();
    m_press->setState(wasPressed(), keys());
    showPart(done, [&] {
        m_lines[1]->setData({.number = 2, .done = done, .text = PracticeTexts::askTheQuestion()});
        m_lines[2]->setData({.number = 3, .done = done, .text = PracticeTexts::pressAgainToSend()});
        m_success->setVisible(done);
    });
    m_frame.next->setEnabled(done);

    const QString dismissKey = PracticeTexts::keys(m_environment.settings().shortcuts().dictate.keyLabels());
    if (dismissKey != m_sample->data().dismissKey) {
        ResultCard::Data sample = m_sample->data();
        sample.dismissKey = dismissKey;
        m_sample->setData(std::move(sample));
    }

    const qreal target = sampleOpacity(done, m_environment.hud().state().has_value());
    if (target != m_opacityTarget) {
        m_opacityTarget = target;
        m_fade.stop();
        m_fade.setStartValue(m_opacity->opacity());
        m_fade.setEndValue(target);
        m_fade.start();
    }
}

} // namespace ondrila
