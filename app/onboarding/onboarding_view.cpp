#include "app/onboarding/onboarding_view.h"

#include "app/input/permissions_monitor.h"
#include "app/onboarding/onboarding_flow.h"
#include "app/onboarding/onboarding_model.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "core/auth/auth_model.h"

#include <QVBoxLayout>

namespace ondrila {

OnboardingView::OnboardingView(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The flow goes first: it refers to the model.
OnboardingView::~OnboardingView()
{
    delete m_flow;
}

OnboardingStart OnboardingView::startOf(AppEnvironment& environment)
{
    return {.savedStep = environment.settings().onboardingStep(),
            .isSignedIn = environment.auth().isSignedIn(),
            .microphone = environment.permissions().microphone(),
            .accessibility = environment.permissions().accessibility()};
}

void OnboardingView::showEvent(QShowEvent* event)
{
    if (!m_model) {
        m_model = std::make_unique<OnboardingModel>(m_environment.settings(), startOf(m_environment).step());
        m_flow = new OnboardingFlow(m_environment, *m_model, this);
        layout()->addWidget(m_flow);
        m_flow->setGeometry(rect()); // its size before its first frame
    }
    QWidget::showEvent(event);
    m_flow->show(); // children made while showing are not shown with the view
}

} // namespace ondrila
