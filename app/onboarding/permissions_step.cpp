#include "app/onboarding/permissions_step.h"

#include "app/input/permissions_monitor.h"
#include "app/onboarding/allow_guide.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/permission_row.h"
#include "app/onboarding/permissions_step_texts.h"
#include "app/onboarding/return_key.h"
#include "app/onboarding/step_column.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/text_label.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int rowSpacing = 8;

// Fire and forget: the row follows the monitor once it refreshed.
QCoro::Task<> requestMicrophone(QPointer<PermissionsMonitor> monitor)
{
    if (!monitor)
        co_return;
    const bool answered = co_await monitor->requestMicrophone();
    Q_UNUSED(answered);
}

} // namespace

bool PermissionsStep::canContinue(MicrophoneAccess::Permission microphone, bool accessibility)
{
    return microphone == MicrophoneAccess::Permission::granted && accessibility;
}

PermissionsStep::PermissionsStep(AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
{
    setObjectName(QStringLiteral("permissions"));
    PermissionsMonitor& monitor = environment.permissions();
    const std::array<std::function<void()>, 3> actions {
        [monitor = QPointer(&monitor)] { requestMicrophone(monitor); },
        [&monitor] { [[maybe_unused]] auto request = monitor.requestAccessibility(); },
        [&monitor] { monitor.requestInputMonitoring(); },
    };

    const StepColumn column = StepColumn::make(PermissionsStepTexts::eyebrow(), OndrilaColor::ink, PermissionsStepTexts::titleLead(), PermissionsStepTexts::titleTail());
    column.layout->addWidget(new TextLabel({.text = TextStyle::title3, .weight = std::nullopt, .foreground = ForegroundStyle::secondary, .wraps = true},
                                    PermissionsStepTexts::intro()));
    auto* rows = new QVBoxLayout;
    rows->setSpacing(rowSpacing);
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rows[i] = new PermissionRow({}, {.action = actions[i]});
        rows->addWidget(m_rows[i]);
    }
    column.layout->addLayout(rows);

    m_continue = new OndrilaButton({.title = PermissionsStepTexts::continueTitle(), .symbol = {}, .style = ButtonStyle::primary});
    connect(m_continue, &QAbstractButton::clicked, &model, &OnboardingModel::advance);
    makeReturnKeyButton(*m_continue);

    m_page = new OnboardingPage({.stageTint = OndrilaColor::ink, .onBack = {}, .content = column.widget, .stage = new AllowGuide,
                                 .footer = m_continue},
                                this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    for (auto signal : {&PermissionsMonitor::microphoneChanged, &PermissionsMonitor::accessibilityChanged,
                        &PermissionsMonitor::inputMonitoringChanged})
        connect(&monitor, signal, this, &PermissionsStep::follow);
    connect(&environment.settings(), &AppSettings::shortcutsChanged, this, &PermissionsStep::follow);
    follow();
}

void PermissionsStep::follow()
{
    const PermissionsMonitor& monitor = m_environment.permissions();
    const bool microphone = monitor.microphone() == MicrophoneAccess::Permission::granted;
    const QStringList dictateKeys = m_environment.settings().shortcuts().dictate.keyLabels();
    row(Row::microphone)->setData({.symbol = QStringLiteral("mic.fill"),
                                   .title = PermissionsStepTexts::microphone(),
                                   .detail = PermissionsStepTexts::microphoneDetail(dictateKeys),
                                   .granted = microphone,
                                   .actionTitle = PermissionsStepTexts::allow()});
    row(Row::accessibility)->setData({.symbol = QStringLiteral("accessibility"),
                                      .title = PermissionsStepTexts::accessibility(),
                                      .detail = PermissionsStepTexts::accessibilityDetail(),
                                      .granted = monitor.accessibility(),
                                      .actionTitle = PermissionsStepTexts::allow()});
    row(Row::inputMonitoring)->setData({.symbol = QStringLiteral("keyboard"),
                                        .title = PermissionsStepTexts::inputMonitoring(),
                                        .detail = PermissionsStepTexts::inputMonitoringDetail(),
                                        .granted = monitor.inputMonitoring(),
                                        .recommended = true,
                                        .actionTitle = PermissionsStepTexts::allow()});
    m_continue->setEnabled(canContinue(monitor.microphone(), monitor.accessibility()));
}

} // namespace ondrila
