#pragma once

#include "app/input/key_recorder.h"
#include "app/onboarding/key_step_state.h"
#include "ui/design/action_theme.h"
#include "ui/design/change_fade.h"

#include <QWidget>

#include <memory>

namespace ondrila {

class AppEnvironment;
class CapturesShortcuts;
class ConfirmPress;
class KeyCombo;
class KeyStage;
class OndrilaButton;
class OnboardingModel;
class OnboardingPage;
class OptionCard;
class SymbolNote;
class TextLabel;

// The onboarding page of one chord's shortcut (the Dictate, Edit and Ask key steps): keep the
// recommended shortcut or record a key of one's own, then press the shortcut once to prove the
// program sees it; Continue waits for that press. While shown the page owns the shortcuts, so a
// test press starts no session; hiding it ends a recording, so the keyboard is never left taken.
class KeyStep : public QWidget {
    Q_OBJECT

public:
    using Chord = FnGestureRecognizer::Chord;

    static constexpr qreal titleSize = 36;
    static constexpr int cardSpacing = 8;

    // Dictate ink, Edit teal, Ask orange.
    static const ActionTheme& theme(Chord chord);

    KeyStep(Chord action, AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);
    ~KeyStep() override;

    Chord action() const { return m_action; }
    KeyRecorder& recorder() { return m_recorder; }
    KeyStepState state() const;

    OptionCard* recommendedCard() const { return m_recommended; }
    OptionCard* customCard() const { return m_custom; }
    KeyCombo* recommendedKeys() const { return m_recommendedKeys; }
    KeyCombo* customKeys() const { return m_customKeys; }
    TextLabel* waitingLabel() const { return m_waiting; }
    SymbolNote* messageNote() const { return m_message; }
    TextLabel* recordingHint() const { return m_hint; }
    ConfirmPress* confirmPress() const { return m_confirm; }
    SymbolNote* accessibilityHint() const { return m_accessibility; }
    KeyStage* stage() const { return m_stage; }
    OndrilaButton* continueButton() const { return m_continue; }
    OnboardingPage* page() const { return m_page; }
    const CapturesShortcuts& captures() const { return *m_captures; }
    // The column changes with the standard spring when the custom card is chosen or left, and
    // when the shortcut is confirmed.
    ChangeFade& columnChange() { return *m_columnChange; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildContent();
    void follow();
    void showColumn(const KeyStepState& now);
    void stopRecording();

    const Chord m_action;
    AppEnvironment& m_environment;
    KeyRecorder m_recorder;
    OptionCard* m_recommended = nullptr;
    OptionCard* m_custom = nullptr;
    KeyCombo* m_recommendedKeys = nullptr;
    KeyCombo* m_customKeys = nullptr;
    TextLabel* m_waiting = nullptr;
    SymbolNote* m_message = nullptr;
    TextLabel* m_hint = nullptr;
    ConfirmPress* m_confirm = nullptr;
    SymbolNote* m_accessibility = nullptr;
    KeyStage* m_stage = nullptr;
    OndrilaButton* m_continue = nullptr;
    OnboardingPage* m_page = nullptr;
    CapturesShortcuts* m_captures = nullptr;
    std::unique_ptr<ChangeFade> m_columnChange;
    KeyStepState m_shown;
};

} // namespace ondrila
