#pragma once

#include "app/onboarding/onboarding_start.h"

#include <QWidget>

#include <memory>

namespace ondrila {

class AppEnvironment;
class OnboardingFlow;
class OnboardingModel;

// The onboarding as the main window shows it. Empty until it is first shown; then it makes its
// model, starting where the start rule says, and shows the flow. The model lives as long as
// this view: a new view starts anew.
class OnboardingView : public QWidget {
    Q_OBJECT

public:
    explicit OnboardingView(AppEnvironment& environment, QWidget* parent = nullptr);
    ~OnboardingView() override;

    // What the start rule reads now.
    static OnboardingStart startOf(AppEnvironment& environment);

    OnboardingModel* model() const { return m_model.get(); }
    OnboardingFlow* flow() const { return m_flow; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppEnvironment& m_environment;
    std::unique_ptr<OnboardingModel> m_model;
    OnboardingFlow* m_flow = nullptr;
};

} // namespace ondrila
