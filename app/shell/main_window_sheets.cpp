#include "app/shell/main_window_sheets.h"

#include "app/shell/app_environment.h"
#include "app/shell/billing_inputs.h"
#include "app/shell/main_window_content.h"
#include "app/shell/sheet.h"

namespace ondrila {

namespace {

std::function<QWidget*()> maker(AppEnvironment& environment, const MainWindowViews::Factory& factory)
{
    if (!factory)
        return {};
    return [&environment, factory] { return factory(environment); };
}

} // namespace

MainWindowSheets::MainWindowSheets(QWidget& window, AppEnvironment& environment, const MainWindowViews& views)
    : QObject(&window)
    , m_window(window)
    , m_environment(environment)
    , m_settings(new Sheet(window, QStringLiteral("Settings"), maker(environment, views.settings),
                           [&environment] { environment.setShowsSettings(false); }, this))
    , m_planPicker(new Sheet(window, QStringLiteral("Plans"), maker(environment, views.planPicker),
                             [&environment] { billingInputs(environment).closePicker(); }, this))
{
    connect(&environment, &AppEnvironment::showsSettingsChanged, this, &MainWindowSheets::sync);
    followBillingInputs(environment, this, [this] { sync(); });
}

MainWindowSheets::~MainWindowSheets() = default;

QDialog* MainWindowSheets::settings() const
{
    return m_settings->dialog();
}

QDialog* MainWindowSheets::planPicker() const
{
    return m_planPicker->dialog();
}

void MainWindowSheets::sync()
{
    const bool visible = m_window.isVisible();
    m_settings->follow(visible && m_environment.showsSettings());
    const bool picker = presentsPlanPicker(billingInputs(m_environment).showsPicker, m_environment.showsSettings());
    m_planPicker->follow(visible && picker);
}

} // namespace ondrila
