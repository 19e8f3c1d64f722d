#include "app/onboarding/key_step.h"

#include "app/input/shortcut_probe.h"
#include "app/onboarding/captures_shortcuts.h"
#include "app/onboarding/confirm_press.h"
#include "app/onboarding/held_keys.h"
#include "app/onboarding/key_stage.h"
#include "app/onboarding/key_step_texts.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/option_card.h"
#include "app/onboarding/return_key.h"
#include "app/onboarding/step_column.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/account/symbol_note.h"
#include "ui/design/key_combo.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ondrila {

namespace {

const QString warningSymbol = QStringLiteral("exclamationmark.circle");

std::vector<QString> labelsOf(const Shortcut& shortcut)
{
    const QStringList labels = shortcut.keyLabels();
    return {labels.begin(), labels.end()};
}

} // namespace

const ActionTheme& KeyStep::theme(Chord chord)
{
    switch (chord) {
    case Chord::dictate:
        return ActionTheme::dictate;
    case Chord::edit:
        return ActionTheme::edit;
    case Chord::ask:
        break;
    }
    return ActionTheme::ask;
}

KeyStep::KeyStep(Chord action, AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : QWidget(parent)
    , m_action(action)
    , m_environment(environment)
{
    setObjectName(QStringLiteral("%1Key").arg(chordName(action)));
    m_stage = new KeyStage;
    m_continue = new OndrilaButton({.title = KeyStepTexts::continueTitle(), .symbol = {}, .style = ButtonStyle::primary});
    connect(m_continue, &QAbstractButton::clicked, &model, &OnboardingModel::advance);
    makeReturnKeyButton(*m_continue);
    QWidget* column = buildContent();
    m_columnChange = std::make_unique<ChangeFade>(*column, standardSpringMotion());
    m_page = new OnboardingPage({.stageTint = theme(action).tint,
                                 .onBack = [&model] { model.back(); },
                                 .content = column,
                                 .stage = m_stage,
                                 .footer = m_continue},
                                this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    const ShortcutProbe& probe = environment.shortcutProbe();
    for (auto signal : {&ShortcutProbe::heldKeyChanged, &ShortcutProbe::shiftHeldChanged, &ShortcutProbe::spaceHeldChanged,
                        &ShortcutProbe::pressedChanged})
        connect(&probe, signal, this, &KeyStep::follow);
    connect(&m_recorder, &KeyRecorder::isRecordingChanged, this, &KeyStep::follow);
    connect(&m_recorder, &KeyRecorder::messageChanged, this, &KeyStep::follow);
    connect(&environment.settings(), &AppSettings::shortcutsChanged, this, &KeyStep::follow);
    connect(&environment, &AppEnvironment::hotkeysRunningChanged, this, &KeyStep::follow);
    m_captures = new CapturesShortcuts(*this, environment);
    follow();
}

KeyStep::~KeyStep()
{
    stopRecording();
    delete m_captures; // gives the capture back while the page is still whole
}

QWidget* KeyStep::buildContent()
{
    const ActionTheme& look = theme(m_action);
    const StepColumn column = StepColumn::make(KeyStepTexts::eyebrow(m_action), look.tint, KeyStepTexts::titleLead(m_action),
                                               KeyStepTexts::titleTail(m_action), titleSize);
    column.layout->addWidget(new TextLabel({.text = TextStyle::title3, .foreground = ForegroundStyle::secondary, .wraps = true},
                                           KeyStepTexts::description(m_action)));

    auto* cards = new QVBoxLayout;
    cards->setSpacing(cardSpacing);
    m_recommendedKeys = new KeyCombo({labelsOf(ShortcutSet::defaultShortcut(m_action)), ActionTheme::dictate, false});
    m_recommended = new OptionCard({.title = KeyStepTexts::recommended(), .isSelected = false, .tint = look.tint}, m_recommendedKeys);
    connect(m_recommended, &QAbstractButton::clicked, this,
            [this] { m_recorder.applyDuringSetup(m_action, m_environment); });

    auto* customContent = new QWidget;
    auto* customRow = new QHBoxLayout(customContent);
    customRow->setContentsMargins(0, 0, 0, 0);
    m_customKeys = new KeyCombo({{}, ActionTheme::dictate, false}, customContent);
    m_waiting = new TextLabel({.text = TextStyle::callout, .foreground = ForegroundStyle::secondary}, KeyStepTexts::waitingForKey(),
                              customContent);
    customRow->addWidget(m_customKeys);
    customRow->addWidget(m_waiting);
    m_custom = new OptionCard({.title = KeyStepTexts::custom(), .isSelected = false, .tint = look.tint}, customContent);
    connect(m_custom, &QAbstractButton::clicked, this, [this] {
        if (!m_recorder.isRecording())
            m_recorder.start(m_action, m_environment);
    });

    m_message = new SymbolNote({.symbol = warningSymbol, .text = {}, .color = OndrilaColor::amber});
    m_hint = new TextLabel({.text = TextStyle::callout, .foreground = ForegroundStyle::secondary, .wraps = true},
                           KeyStepTexts::recordingHint());
    m_hint->setAccessibleName(KeyStepTexts::recordingHint());
    for (QWidget* widget : {static_cast<QWidget*>(m_recommended), static_cast<QWidget*>(m_custom),
                            static_cast<QWidget*>(m_message), static_cast<QWidget*>(m_hint)})
        cards->addWidget(widget);
    column.layout->addLayout(cards);

    m_confirm = new ConfirmPress({.shortcut = ShortcutSet::defaultShortcut(m_action), .theme = look});
    column.layout->addWidget(m_confirm);
    m_accessibility = new SymbolNote({.symbol = warningSymbol, .text = KeyStepTexts::accessibilityOff(), .color = OndrilaColor::amber});
    column.layout->addWidget(m_accessibility);
    return column.widget;
}

KeyStepState KeyStep::state() const
{
    const ShortcutProbe& probe = m_environment.shortcutProbe();
    return KeyStepState::make(m_action, m_environment.settings().shortcuts()[m_action], m_recorder.isRecording(),
                              m_recorder.message().has_value(), probe.pressed());
}

void KeyStep::follow()
{
    const KeyStepState now = state();
    const bool turned = now.customSelected != m_shown.customSelected || now.confirmed != m_shown.confirmed;
    m_shown = now;
    if (turned)
        m_columnChange->change([&] { showColumn(now); });
    else
        showColumn(now);

    const ActionTheme& look = theme(m_action);
    const Shortcut shortcut = m_environment.settings().shortcuts()[m_action];
    m_stage->setLook(KeyStage::look(shortcut, now.confirmed, HeldKeys::of(m_environment.shortcutProbe())), look);
    m_continue->setEnabled(now.confirmed);
}

void KeyStep::showColumn(const KeyStepState& now)
{
    const ActionTheme& look = theme(m_action);
    const Shortcut shortcut = m_environment.settings().shortcuts()[m_action];
    const HeldKeys held = HeldKeys::of(m_environment.shortcutProbe());

    m_recommended->setData({.title = KeyStepTexts::recommended(), .isSelected = !now.customSelected, .tint = look.tint});
    m_custom->setData({.title = KeyStepTexts::custom(), .isSelected = now.customSelected, .tint = look.tint});
    m_customKeys->setData({labelsOf(shortcut), ActionTheme::dictate, false});
    m_customKeys->setVisible(now.showsCustomKeys);
    m_waiting->setVisible(now.waitingForKey);

    if (now.note == KeyStepState::Note::message)
        m_message->setData({.symbol = warningSymbol, .text = *m_recorder.message(), .color = OndrilaColor::amber});
    m_message->setVisible(now.note == KeyStepState::Note::message);
    m_hint->setVisible(now.note == KeyStepState::Note::recordingHint);

    m_confirm->setData({.shortcut = shortcut, .confirmed = now.confirmed, .held = held, .theme = look});
    m_confirm->setVisible(!now.waitingForKey);
    m_accessibility->setVisible(!m_environment.hotkeysRunning());
}

void KeyStep::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopRecording();
}

void KeyStep::stopRecording()
{
    m_recorder.stop(m_environment);
}

} // namespace ondrila
