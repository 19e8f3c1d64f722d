#pragma once

#include "app/onboarding/onboarding_step.h"

#include <QWidget>

namespace ondrila {

class OndrilaButton;
class OnboardingModel;
class OnboardingPage;

// A plain page for a step whose own page is still to come: its title, Back and Continue, so the
// flow can be walked through from end to end.
class PlaceholderStep : public QWidget {
    Q_OBJECT

public:
    static QString title(OnboardingStep step);

    PlaceholderStep(OnboardingModel& model, OnboardingStep step, QWidget* parent = nullptr);

    OndrilaButton* continueButton() const { return m_continue; }
    OnboardingPage* page() const { return m_page; }

private:
    OndrilaButton* m_continue;
    OnboardingPage* m_page;
};

} // namespace ondrila
