#pragma once

#include "app/onboarding/practice_parts.h"
#include "core/async/job.h"
#include "core/session/fn_gesture_recognizer.h"
#include "ui/design/change_fade.h"

#include <QPointer>
#include <QWidget>

namespace ondrila {

class AppEnvironment;
class OnboardingModel;

// What the three practice pages share: the frame with its header naming the page's shortcut, the
// live shortcuts (the page captures none), and what happens each time the page appears (the
// presses and cards from before it are forgotten) and disappears (its focus task ends). A page redraws in
// follow() whenever the presses, the cards presented or the shortcuts change.
class PracticePage : public QWidget {
    Q_OBJECT

public:
    using Chord = FnGestureRecognizer::Chord;

    OndrilaButton* continueButton() const { return m_frame.next; }
    InlineHUD* inlineHUD() const { return m_frame.inlineHUD; }
    OnboardingPage* page() const { return m_frame.page; }
    PracticeHeader* header() const { return m_header; }
    // The result cards presented when the page appeared; later ones are the page's.
    int startPresentation() const { return m_startPresentation; }
    // The change of the stage or the content column when the page is done (or fixed).
    ChangeFade& partChange() { return m_partChange; }

protected:
    enum class AnimatedPart { content, stage };

    struct Look {
        Chord chord;
        AnimatedPart animatedPart;
        DynamicColor stageTint;
        int stageSpacing;
        QString title;
        QString subtitle;
    };

    PracticePage(AppEnvironment& environment, OnboardingModel& model, const Look& look, QWidget* parent);

    // The page's shortcut's labels.
    QStringList keys() const;
    bool wasPressed() const;
    // Runs `step` 0.4 s after now, unless the page is gone or hidden by then.
    void focusLater(std::function<void()> step);
    // After the page appeared and forgot the earlier presses and cards.
    virtual void appeared() {}
    // Redraws from the observed state; the base shows the header's keys.
    virtual void follow();
    // Runs `apply`, which shows the animated part for `turned`; a change of `turned` springs in.
    void showPart(bool turned, const std::function<void()>& apply);

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    AppEnvironment& m_environment;
    const Chord m_chord;
    PracticeFrame m_frame;
    PracticeHeader* m_header;

private:
    QWidget* m_animatedPart; // the stage or the content column
    ChangeFade m_partChange;
    QList<QPointer<QWidget>> m_beforeChange; // what the animated part showed before its change
    bool m_turned = false;
    int m_startPresentation = 0;
    Job<> m_focus;
};

} // namespace ondrila
