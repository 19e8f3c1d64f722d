#pragma once

#include "app/onboarding/onboarding_step.h"
#include "ui/design/step_progress.h"

#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace ondrila {

class AppEnvironment;
class OnboardingModel;

// The onboarding under way: the current step's page, made afresh on every change of step and
// brought in with the step transition, under the progress header ("Sign in", "Access",
// "Shortcuts") lined up with the page's column. It follows the sign-in (signed out: back to
// signIn; signed in on signIn: on to the next step) and keeps the permissions polled while it
// is shown.
class OnboardingFlow : public QWidget {
    Q_OBJECT

public:
    static constexpr int headerInset = 48; // from the left and the top

    // The column's inner width for an area this wide.
    static int headerWidth(int areaWidth);
    static StepProgress::Data progress(OnboardingStep step);

    OnboardingFlow(AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);
    ~OnboardingFlow() override;

    QWidget* page() const { return m_page; }
    StepProgress* header() const { return m_header; }
    // The entering page's movement and fade, and the fade of the page leaving, while they run.
    const QVariantAnimation& insertion() const { return m_insertion; }
    const QVariantAnimation& removal() const { return m_removal; }
    // Where the entering page started, relative to its place.
    qreal insertionOffset() const { return m_insertionOffset; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void enterStep();
    void placePage();
    void layOutHeader();
    void stopPolling();

    AppEnvironment& m_environment;
    OnboardingModel& m_model;
    QPointer<QWidget> m_page;
    StepProgress* m_header;
    QVariantAnimation m_insertion;
    QVariantAnimation m_removal;
    qreal m_insertionOffset = 0;
    QPixmap m_leaving; // the page leaving, as it was
    QWidget* m_curtain; // over the entering page while it comes in
    bool m_polling = false;
};

} // namespace ondrila
