#pragma once

#include "core/api/me_response.h"

#include <functional>

class QWidget;

namespace ondrila {

class AppEnvironment;

// Every view the main window shows that is not part of its frame, each built by a factory.
// mainWindowViews() in main_window_views.cpp is the one place where each view registers its
// factory. A place whose factory is empty stays empty: the window shows nothing there.
// A factory returns a new widget without a parent; the window owns it and deletes it when the
// place shows something else. Views read and change the shared environment themselves.
struct MainWindowViews {
    using Factory = std::function<QWidget*(AppEnvironment&)>;

    // The first run's flow (its access-only steps while setupAccessOnly is set); finishing it
    // sets hasCompletedOnboarding.
    Factory onboarding;
    // The signed-out screen, filling the window by itself.
    Factory signIn;
    // The pages of the detail column. Home reads and sets sidebarSelection (its "See all" picks
    // History) and puts a StatusBanners at the top of its column.
    Factory home;
    Factory dictation;
    Factory actions;
    Factory history;
    // The Settings sheet: shows settingsPage and closes with setShowsSettings(false); presents
    // its own plan picker.
    Factory settings;
    // The plan picker sheet; closes through BillingInputs::closePicker.
    Factory planPicker;
    // The sidebar header's badge naming the account's plan.
    std::function<QWidget*(Plan plan)> planBadge;
    // The sidebar footer's weekly quota card, whose button calls `onAction`; null when the
    // account has no word limit.
    std::function<QWidget*(const MeResponse& me, std::function<void()> onAction)> quotaCard;
};

MainWindowViews mainWindowViews();

} // namespace ondrila
