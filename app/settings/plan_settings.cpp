#include "app/settings/plan_settings.h"

#include "app/account/billing_model.h"
#include "app/settings/plan_settings_texts.h"
#include "app/shell/app_environment.h"
#include "core/auth/auth_model.h"
#include "ui/account/plan_badge.h"
#include "ui/account/progress_spinner.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"
#include "ui/design/text_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ondrila {

PlanSettings::Data PlanSettings::Data::of(const AuthModel& auth, BillingModel& billing)
{
    const PlanCatalog& catalog = billing.plans().catalog();
    const std::optional<BillingPlan> hobby = catalog.plan(PaidPlan::hobby);
    return {.signedIn = auth.isSignedIn(),
            .me = auth.me(),
            .freeWeeklyWords = catalog.free.weeklyWords,
            .hobbyWeeklyWords = hobby ? hobby->weeklyWords : std::nullopt,
            .isOpeningPortal = billing.isOpeningPortal(),
            .billingError = billing.errorMessage()};
}

PlanSettings::PlanSettings(AppEnvironment& environment, QWidget* parent)
    : PlanSettings(environment.auth(), environment.billing(), QLocale(), parent)
{
}

PlanSettings::PlanSettings(AuthModel& auth, BillingModel& billing, const QLocale& locale, QWidget* parent)
    : QWidget(parent)
    , m_auth(auth)
    , m_billing(billing)
    , m_locale(locale)
    , m_data(Data::of(auth, billing))
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(SettingsSection::pageSpacing);
    for (auto changed : {&AuthModel::statusChanged, &AuthModel::meChanged})
        connect(&auth, changed, this, &PlanSettings::follow);
    for (auto changed : {&BillingModel::isOpeningPortalChanged, &BillingModel::errorMessageChanged})
        connect(&billing, changed, this, &PlanSettings::follow);
    connect(&billing.plans(), &PlansStore::catalogChanged, this, &PlanSettings::follow);
    build();
}

void PlanSettings::follow()
{
    Data data = Data::of(m_auth, m_billing);
    if (data == m_data)
        return;
    m_data = std::move(data);
    build();
}

void PlanSettings::build()
{
    // The old sections go later: their "Open" may be what changed the data.
    for (SettingsSection* section : m_sections) {
        m_column->removeWidget(section);
        section->hide();
        section->deleteLater();
    }
    m_sections.clear();
    m_badge = nullptr;
    m_currentPlan = nullptr;
    m_wordCount = nullptr;
    m_plans = m_open = nullptr;
    m_portalSpinner = nullptr;

    if (!m_data.signedIn) {
        m_sections = {new SettingsSection({.title = PlanSettingsTexts::section()},
                                          {new SettingsRow({PlanSettingsTexts::signInFirst(), PlanSettingsTexts::signInFirstDescription()},
                                                           nullptr)})};
    } else if (!m_data.me) {
        m_sections = {new SettingsSection({.title = PlanSettingsTexts::section()}, {loadingRow()})};
    } else {
        buildPlan(*m_data.me);
    }
    for (SettingsSection* section : m_sections)
        m_column->addWidget(section);
}

void PlanSettings::buildPlan(const MeResponse& me)
{
    const bool free = me.plan == Plan::free;
    m_badge = new PlanBadge(me.plan);
    m_currentPlan = new SettingsRow({PlanSettingsTexts::currentPlan(), PlanSettingsTexts::status(me, m_data.freeWeeklyWords, m_locale)}, m_badge);
    std::vector<QWidget*> rows {m_currentPlan};

    if (me.usage.limit) {
        auto* count = new TextLabel({.foreground = ForegroundStyle::secondary}, PlanSettingsTexts::wordCount(me.usage, m_locale));
        count->setAccessibleName(count->text());
        if (me.usage.isExhausted())
            count->setTint(OndrilaColor::amber);
        m_wordCount = count;
        rows.push_back(new SettingsRow({PlanSettingsTexts::wordsThisWeek(), PlanSettingsTexts::usageNote(me.usage, m_locale)}, count));
    }

    m_plans = new OndrilaButton({.title = free ? PlanSettingsTexts::seePlans() : PlanSettingsTexts::changePlan(), .style = ButtonStyle::inset});
    connect(m_plans, &QAbstractButton::clicked, &m_billing, &BillingModel::showPlans);
    rows.push_back(new SettingsRow(
        free ? SettingsRow::Data {PlanSettingsTexts::upgrade(), PlanSettingsTexts::upgradeDescription(m_data.hobbyWeeklyWords, m_locale)}
             : SettingsRow::Data {PlanSettingsTexts::changePlanRow(), PlanSettingsTexts::changePlanDescription()},
        m_plans));
    m_sections.push_back(new SettingsSection({.title = PlanSettingsTexts::section(), .footer = PlanSettingsTexts::footer(me.plan)}, rows));

    if (me.subscription) {
        m_sections.push_back(new SettingsSection(
            {.title = PlanSettingsTexts::billingSection(), .footer = m_data.billingError},
            {new SettingsRow({PlanSettingsTexts::manageBilling(), PlanSettingsTexts::manageBillingDescription()}, openControl())}));
    }
}

QWidget* PlanSettings::loadingRow() const
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(loadingPadding, loadingPadding, loadingPadding, loadingPadding);
    layout->setSpacing(loadingSpacing);
    auto* spinner = new ProgressSpinner;
    spinner->setAccessibleName(PlanSettingsTexts::loading());
    layout->addWidget(spinner, 0, Qt::AlignVCenter);
    auto* text = new TextLabel({.foreground = ForegroundStyle::secondary}, PlanSettingsTexts::loading());
    text->setAccessibleName(PlanSettingsTexts::loading());
    layout->addWidget(text, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

QWidget* PlanSettings::openControl()
{
    auto* control = new QWidget;
    auto* layout = new QHBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(openSpacing);
    m_portalSpinner = new ProgressSpinner;
    m_portalSpinner->setAccessibleName(PlanSettingsTexts::manageBilling());
    m_portalSpinner->setVisible(m_data.isOpeningPortal);
    m_open = new OndrilaButton(
        {.title = PlanSettingsTexts::open(), .style = ButtonStyle::inset, .trailingSymbol = QStringLiteral("arrow.up.right")});
    m_open->setEnabled(!m_data.isOpeningPortal);
    connect(m_open, &QAbstractButton::clicked, &m_billing, &BillingModel::openPortal);
    layout->addWidget(m_portalSpinner, 0, Qt::AlignVCenter);
    layout->addWidget(m_open, 0, Qt::AlignVCenter);
    control->setAccessibleName(PlanSettingsTexts::manageBilling());
    return control;
}

} // namespace ondrila
