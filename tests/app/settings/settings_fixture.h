#pragma once

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "tests/app/shell/fake_app_platform.h"

#include <gtest/gtest.h>

namespace ondrila::test {

// A graph of fakes for the Settings sheet and its pages.
class SettingsFixture : public testing::Test {
protected:
    SettingsFixture()
        : environment(FakeAppPlatform::config(), fakes.make())
    {
        environment.settings().setHasCompletedOnboarding(true);
        environment.openMainWindow = [this] { ++opens; };
    }

    FakeAppPlatform fakes;
    AppEnvironment environment;
    int opens = 0;
};

} // namespace ondrila::test
