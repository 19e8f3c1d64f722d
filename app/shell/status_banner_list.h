#pragma once

#include "core/api/me_response.h"
#include "ui/design/dynamic_color.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ondrila {

// What the status banners are decided from.
struct StatusBannerInputs {
    bool isReady = false;
    bool hasCompletedOnboarding = false;
    std::optional<QString> confirmation; // of a completed plan change
    std::optional<PaidPlan> failedPaymentPlan; // see failedPaymentPlan()
    std::optional<QString> developerLabel; // in developer mode
    bool isDemoMode = false;
    bool isPaused = false;
    bool secureInputActive = false;
    bool accessibility = false;
    bool hotkeysRunning = false;
    QStringList unavailableShortcuts; // the titles of the shortcuts whose key the layout lacks
};

// One notice of the banner stack.
struct StatusBanner {
    // What its button does.
    enum class Action { finishSetup, dismissConfirmation, updateCard, resume, retryHotkeys };

    QString symbol;
    DynamicColor tint;
    QString text;
    // With its button; none without one.
    std::optional<Action> action;
    QString buttonTitle;

    friend bool operator==(const StatusBanner&, const StatusBanner&) = default;
};

// The plan a free account lost to a failed payment: its subscription is past due.
std::optional<PaidPlan> failedPaymentPlan(const std::optional<MeResponse>& me);

// The banners, top to bottom: setup, billing confirmation, failed payment, developer mode,
// paused, then Secure Input or else the shortcuts not listening (only with Accessibility on,
// since the setup banner covers it off) or else shortcuts whose key the layout lacks.
std::vector<StatusBanner> statusBanners(const StatusBannerInputs& inputs);

} // namespace ondrila
