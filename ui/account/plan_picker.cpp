#include "ui/account/plan_picker.h"

#include "core/billing/price_format.h"
#include "ui/account/checklist_item.h"
#include "ui/account/plan_card.h"
#include "ui/account/segmented_switch.h"
#include "ui/design/ondrila_spacing.h"
#include "ui/design/rolling_digits.h"
#include "ui/design/text_label.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace ondrila {

namespace {

constexpr int monthlyIndex = 0;
constexpr int yearlyIndex = 1;

BillingInterval intervalAt(int index)
{
    return index == yearlyIndex ? BillingInterval::year : BillingInterval::month;
}

} // namespace

qint64 PlanPicker::bestYearlySaving(const PlanCatalog& catalog)
{
    qint64 best = 0;
    for (const BillingPlan& plan : catalog.plans)
        best = std::max(best, plan.yearlySavingsPercent());
    return best;
}

QString PlanPicker::yearlySegmentTitle(const PlanCatalog& catalog)
{
    const qint64 saving = bestYearlySaving(catalog);
    return saving < 1 ? QStringLiteral("Yearly") : QStringLiteral("Yearly, up to %1% OFF").arg(saving);
}

bool PlanPicker::showsOffer(const BillingPlan& plan, BillingInterval interval)
{
    return interval == BillingInterval::year && plan.yearlySavingsPercent() > 0;
}

bool PlanPicker::isCurrent(const BillingPlan& plan, const std::optional<CurrentPaidPlan>& current,
                           BillingInterval interval)
{
    return current && current->plan == plan.id && current->interval == interval;
}

QString PlanPicker::actionTitle(const BillingPlan& plan, bool isCurrent, const std::optional<CurrentPaidPlan>& current,
                                BillingInterval interval)
{
    if (isCurrent)
        return QStringLiteral("Current plan");
    if (!current)
        return QStringLiteral("Subscribe");
    if (current->plan == plan.id)
        return interval == BillingInterval::year ? QStringLiteral("Switch to yearly") : QStringLiteral("Switch to monthly");
    if (plan.id != PaidPlan::pro)
        return QStringLiteral("Switch to ") + plan.name;
    return QStringLiteral("Upgrade to Pro");
}

QString PlanPicker::finePrint(const PlanCatalog& catalog, const std::optional<CurrentPaidPlan>& current,
                              BillingInterval interval, const QLocale& locale)
{
    if (current) {
        return QStringLiteral("Upgrades start right away and credit the time you've already paid for. "
                              "Downgrades start at your next renewal.");
    }
    return QStringLiteral("Billed ") + (interval == BillingInterval::year ? QStringLiteral("yearly") : QStringLiteral("monthly"))
        + QStringLiteral(" until you cancel. Prices in ") + catalog.currency + QStringLiteral(". Or stay on ")
        + catalog.free.name + QStringLiteral(" with ") + locale.toString(catalog.free.weeklyWords)
        + QStringLiteral(" words a week.");
}

std::optional<PlanPicker::PriceTexts> PlanPicker::priceTexts(const BillingPlan& plan, BillingInterval interval,
                                                             const QString& currency, const QLocale& locale)
{
    if (!plan.prices)
        return std::nullopt;
    const auto price = [&](qint64 cents) { return PriceFormat::string(cents, currency, locale); };
    const qint64 month = plan.prices->month;
    const qint64 year = plan.prices->year;
    if (interval == BillingInterval::month)
        return PriceTexts {.price = price(month), .note = QStringLiteral(" ")};
    const bool offer = showsOffer(plan, interval);
    PriceTexts texts {.price = PriceFormat::monthly(year, currency, locale),
                      .note = price(year) + QStringLiteral(" billed yearly")};
    if (offer) {
        texts.struckPrice = price(month);
        texts.struckTotal = price(12 * month);
        texts.saving = QStringLiteral("Save %1%").arg(plan.yearlySavingsPercent());
    }
    return texts;
}

PlanPicker::PlanPicker(Data data, Callbacks callbacks, OfferCountdown::Clock clock, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
    , m_callbacks(std::move(callbacks))
    , m_clock(std::move(clock))
    , m_interval(m_data.current ? m_data.current->interval : BillingInterval::year)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    auto* periodSwitch = new SegmentedSwitch(
        QStringLiteral("Billing period"), {QStringLiteral("Monthly"), yearlySegmentTitle(m_data.catalog)},
        m_interval == BillingInterval::year ? yearlyIndex : monthlyIndex,
        [this](int index) { setInterval(intervalAt(index)); }, this);
    m_switch = periodSwitch;
    m_monthly = periodSwitch->segments()[monthlyIndex];
    m_yearly = periodSwitch->segments()[yearlyIndex];
    layout->addWidget(m_switch, 0, Qt::AlignHCenter);

    m_cardRow = new QWidget(this);
    auto* cards = new QHBoxLayout(m_cardRow);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(cardSpacing);
    layout->addWidget(m_cardRow);

    m_finePrint = new TextLabel({.text = TextStyle::caption, .foreground = ForegroundStyle::secondary, .wraps = true},
                                this);
    layout->addWidget(m_finePrint);
    m_intervalChange = std::make_unique<ChangeFade>(*m_cardRow, springMotion<intervalSpring>());
    // The prices roll to their new digits with the change rather than blending.
    m_intervalChange->setLiveParts([this] {
        std::vector<QWidget*> prices;
        for (PlanCard* card : m_cards) {
            if (card->price())
                prices.push_back(card->price());
        }
        return prices;
    });
    m_intervalChange->setFollower([this](qreal progress) {
        for (PlanCard* card : m_cards) {
            if (card->price())
                card->price()->setProgress(progress);
        }
    });
    rebuild();
}

void PlanPicker::setData(Data data)
{
    m_data = std::move(data);
    rebuild();
}

void PlanPicker::setInterval(BillingInterval interval)
{
    if (interval == m_interval)
        return;
    m_interval = interval;
    std::map<PaidPlan, QString> shownPrices;
    for (PlanCard* card : m_cards) {
        if (card->price())
            shownPrices[card->data().plan.id] = card->price()->text();
    }
    m_intervalChange->change([this] { rebuildCards(); });
    if (m_intervalChange->isRunning()) {
        for (PlanCard* card : m_cards) {
            const auto shown = shownPrices.find(card->data().plan.id);
            if (card->price() && shown != shownPrices.end())
                card->price()->rollFrom(shown->second);
        }
    }
    applyInterval();
}

QAbstractButton* PlanPicker::segment(BillingInterval interval) const
{
    return interval == BillingInterval::year ? m_yearly : m_monthly;
}

void PlanPicker::rebuildCards()
{
    // A card may be the sender of the click that led here: it goes once the event loop is back.
    for (PlanCard* card : m_cards) {
        m_cardRow->layout()->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    const QLocale locale;
    for (const BillingPlan& plan : m_data.catalog.plans) {
        const bool current = isCurrent(plan, m_data.current, m_interval);
        auto* card = new PlanCard(
            {.plan = plan,
             .prices = priceTexts(plan, m_interval, m_data.catalog.currency, locale),
             .actionTitle = actionTitle(plan, current, m_data.current, m_interval),
             .isCurrent = current,
             .showsCountdown = plan.recommended && showsOffer(plan, m_interval),
             .busy = m_data.busy == plan.id,
             .enabled = !current && !m_data.busy},
            m_clock,
            [this, id = plan.id] {
                if (m_callbacks.onChoose)
                    m_callbacks.onChoose(id, m_interval);
            },
            m_cardRow);
        m_cardRow->layout()->addWidget(card);
        m_cards.push_back(card);
    }
}

void PlanPicker::rebuild()
{
    rebuildCards();
    delete m_includes;
    m_includes = nullptr;
    if (!m_data.catalog.includes.isEmpty()) {
        m_includes = new QWidget(this);
        auto* section = new QVBoxLayout(m_includes);
        section->setContentsMargins(0, 0, 0, 0);
        section->setSpacing(int(OndrilaSpacing::m));
        const QString heading = QStringLiteral("Every plan includes, Free too");
        auto* title = new TextLabel({.text = TextStyle::headline, .weight = QFont::Medium}, heading, m_includes);
        title->setAccessibleName(heading);
        section->addWidget(title);
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(int(OndrilaSpacing::s));
        grid->setHorizontalSpacing(int(OndrilaSpacing::l));
        for (int index = 0; index < m_data.catalog.includes.size(); ++index) {
            grid->addWidget(new ChecklistItem(m_data.catalog.includes[index], ForegroundStyle::secondary, m_includes),
                            index / 2, index % 2);
        }
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        section->addLayout(grid);
        static_cast<QVBoxLayout*>(layout())->insertWidget(2, m_includes);
    }

    static_cast<SegmentedSwitch*>(m_switch)->setTitle(yearlyIndex, yearlySegmentTitle(m_data.catalog));
    applyInterval();
}

void PlanPicker::applyInterval()
{
    static_cast<SegmentedSwitch*>(m_switch)->setSelected(m_interval == BillingInterval::year ? yearlyIndex : monthlyIndex);
    const QString fine = finePrint(m_data.catalog, m_data.current, m_interval, QLocale());
    m_finePrint->setText(fine);
    m_finePrint->setAccessibleName(fine);
}

} // namespace ondrila
