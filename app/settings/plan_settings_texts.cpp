#include "app/settings/plan_settings_texts.h"

#include <unicode/datefmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace ondrila {

namespace {

QString planWord(PaidPlan plan)
{
    return plan == PaidPlan::pro ? QStringLiteral("Pro") : QStringLiteral("Hobby");
}

QString endDate(const std::optional<QDateTime>& end, const QLocale& locale)
{
    return end ? PlanSettingsTexts::longDate(*end, locale) : QStringLiteral("soon");
}

// A catalogue's figure, unless it has none worth showing.
std::optional<qint64> known(std::optional<qint64> words)
{
    return words && *words > 0 ? words : std::nullopt;
}

} // namespace

std::optional<QString> PlanSettingsTexts::footer(Plan plan)
{
    switch (plan) {
    case Plan::free:
        return QStringLiteral("Every feature is on Free. Paid plans add words and, on Pro, priority speed.");
    case Plan::hobby:
        return QStringLiteral("Pro has unlimited words and priority speed when demand peaks.");
    case Plan::pro:
        return std::nullopt;
    }
    return std::nullopt;
}

QString PlanSettingsTexts::status(const MeResponse& me, std::optional<qint64> freeWeeklyWords, const QLocale& locale)
{
    using Status = SubscriptionInfo::Status;
    if (!me.subscription) {
        const std::optional<qint64> words = me.usage.limit ? me.usage.limit : known(freeWeeklyWords);
        return (words ? locale.toString(*words) : QStringLiteral("1,000"))
            + QStringLiteral(" words a week, every feature. Starts over each Monday.");
    }
    const SubscriptionInfo& subscription = *me.subscription;
    const QString plan = planWord(subscription.plan);
    switch (subscription.status) {
    case Status::active:
        return plan + QStringLiteral(", billed ")
            + (subscription.interval == BillingInterval::year ? QStringLiteral("yearly") : QStringLiteral("monthly"))
            + QStringLiteral(". Renews ") + endDate(subscription.currentPeriodEnd, locale) + QStringLiteral(".");
    case Status::canceling:
        return QStringLiteral("Cancelled. You keep ") + plan + QStringLiteral(" until ")
            + endDate(subscription.currentPeriodEnd, locale) + QStringLiteral(".");
    case Status::pastDue:
        return QStringLiteral("Your last payment didn't go through, so you're on Free. Update your card in Manage "
                              "billing to get ")
            + plan + QStringLiteral(" back.");
    case Status::ended:
        return QStringLiteral("Your ") + plan + QStringLiteral(" plan has ended. You're on Free.");
    }
    return {};
}

QString PlanSettingsTexts::upgradeDescription(std::optional<qint64> hobbyWeeklyWords, const QLocale& locale)
{
    const std::optional<qint64> words = known(hobbyWeeklyWords);
    return QStringLiteral("Hobby for ") + (words ? locale.toString(*words) : QStringLiteral("6,000"))
        + QStringLiteral(" words a week, or Pro for unlimited. Monthly or yearly.");
}

QString PlanSettingsTexts::usageNote(const Usage& usage, const QLocale& locale)
{
    const QString note = QStringLiteral("Dictation words plus AI results.");
    if (!usage.resetsAt)
        return note;
    const int weekday = usage.resetsAt->toLocalTime().date().dayOfWeek();
    return note + QStringLiteral(" Starts over on ") + locale.dayName(weekday, QLocale::LongFormat) + QStringLiteral(".");
}

QString PlanSettingsTexts::wordCount(const Usage& usage, const QLocale& locale)
{
    if (!usage.limit)
        return {};
    return QStringLiteral("%1 of %2").arg(locale.toString(usage.words), locale.toString(*usage.limit));
}

QString PlanSettingsTexts::longDate(const QDateTime& moment, const QLocale& locale)
{
    // The local calendar day, formatted as noon of that day in UTC, so that no zone moves it.
    const QDate day = moment.toLocalTime().date();
    const UDate noon = UDate(QDateTime(day, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kLong, icuLocale));
    if (!format)
        return locale.toString(day, QLocale::LongFormat);
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString("UTC")));
    icu::UnicodeString text;
    format->format(noon, text);
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace ondrila
