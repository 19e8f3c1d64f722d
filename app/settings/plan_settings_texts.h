#pragma once

#include "core/api/me_response.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

namespace ondrila {

// The words of the Plan & billing page. Numbers are in the locale's grouped form, dates in its
// long style without time, weekdays in full; each in the local time zone.
struct PlanSettingsTexts {
    static QString section() { return QStringLiteral("Plan"); }
    static QString signInFirst() { return QStringLiteral("Sign in first"); }
    static QString signInFirstDescription() { return QStringLiteral("Your plan belongs to your Ondrila account."); }
    static QString loading() { return QStringLiteral("Loading your plan"); }
    // Free: "Every feature is on Free. Paid plans add words and, on Pro, priority speed."; Hobby:
    // "Pro has unlimited words and priority speed when demand peaks."; Pro: none.
    static std::optional<QString> footer(Plan plan);
    static QString currentPlan() { return QStringLiteral("Current plan"); }
    static QString wordsThisWeek() { return QStringLiteral("Words this week"); }
    static QString upgrade() { return QStringLiteral("Upgrade"); }
    static QString changePlanRow() { return QStringLiteral("Change plan"); }
    static QString changePlanDescription() { return QStringLiteral("Switch between Hobby and Pro, monthly or yearly."); }
    static QString seePlans() { return QStringLiteral("See Plans"); }
    static QString changePlan() { return QStringLiteral("Change Plan"); }
    static QString billingSection() { return QStringLiteral("Billing"); }
    static QString manageBilling() { return QStringLiteral("Manage billing"); }
    static QString manageBillingDescription()
    {
        return QStringLiteral("Update your card, download invoices or cancel. Opens in your browser.");
    }
    static QString open() { return QStringLiteral("Open"); }

    // The subscription in one sentence: "Pro, billed yearly. Renews March 4, 2026.", "Cancelled.
    // You keep Pro until March 4, 2026.", the past-due and ended sentences; without one, "2,000
    // words a week, every feature. Starts over each Monday." with the week's limit, else the
    // free plan's words from the catalogue, else "1,000".
    static QString status(const MeResponse& me, std::optional<qint64> freeWeeklyWords, const QLocale& locale);
    // "Hobby for 20,000 words a week, or Pro for unlimited. Monthly or yearly." with Hobby's
    // words from the catalogue, else "6,000".
    static QString upgradeDescription(std::optional<qint64> hobbyWeeklyWords, const QLocale& locale);
    // "Dictation words plus AI results.", then " Starts over on Monday." when the reset is known.
    static QString usageNote(const Usage& usage, const QLocale& locale);
    // "1,234 of 2,000"; a usage without a limit has none.
    static QString wordCount(const Usage& usage, const QLocale& locale);
    // The local date of the moment in the locale's long style without time: "March 4, 2026".
    static QString longDate(const QDateTime& moment, const QLocale& locale);
};

} // namespace ondrila
