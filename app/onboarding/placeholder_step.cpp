#include "app/onboarding/placeholder_step.h"

#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/return_key.h"
#include "ui/design/display_title.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"

#include <QVBoxLayout>

namespace ondrila {

QString PlaceholderStep::title(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::microphone:
        return tr("Test your microphone");
    case OnboardingStep::dictateKey:
        return tr("Your Dictate key");
    case OnboardingStep::dictate:
        return tr("Practice Dictate");
    case OnboardingStep::editKey:
        return tr("Your Edit key");
    case OnboardingStep::edit:
        return tr("Practice Edit");
    case OnboardingStep::askKey:
        return tr("Your Ask key");
    case OnboardingStep::ask:
        return tr("Practice Ask");
    case OnboardingStep::signIn:
    case OnboardingStep::permissions:
    case OnboardingStep::done:
        break;
    }
    return {};
}

PlaceholderStep::PlaceholderStep(OnboardingModel& model, OnboardingStep step, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(rawValue(step));
    m_continue = new OndrilaButton({.title = tr("Continue"), .symbol = {}, .style = ButtonStyle::primary});
    connect(m_continue, &QAbstractButton::clicked, &model, &OnboardingModel::advance);
    makeReturnKeyButton(*m_continue);
    m_page = new OnboardingPage({.stageTint = OndrilaColor::ink,
                                 .onBack = [&model] { model.back(); },
                                 .content = new DisplayTitle({.lead = title(step), .tail = std::nullopt, .eyebrow = std::nullopt, .eyebrowTint = OndrilaColor::ink}),
                                 .stage = nullptr,
                                 .footer = m_continue},
                                this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
}

} // namespace ondrila
