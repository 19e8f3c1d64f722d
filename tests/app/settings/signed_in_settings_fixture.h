#pragma once

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "tests/app/shell/fake_app_platform.h"

#include <gtest/gtest.h>

namespace ondrila::test {

// A graph of fakes whose account session is restored at start: signed in as "ada@ondrila.test",
// with no account payload until a test sets one (its server cannot be reached).
class SignedInSettingsFixture : public testing::Test {
protected:
    SignedInSettingsFixture()
        : environment(FakeAppPlatform::config(), signedInPlatform())
    {
        environment.settings().setHasCompletedOnboarding(true);
    }

    std::unique_ptr<AppPlatform> signedInPlatform()
    {
        std::unique_ptr<AppPlatform> platform = fakes.make();
        const AuthSession session {QStringLiteral("a1"), QStringLiteral("r1"), AuthTime::now().plusSeconds(3600),
                                   AuthUser {QStringLiteral("user-1"), QStringLiteral("ada@ondrila.test")}};
        platform->secureStore->write(session.toJson(), QStringLiteral("session"));
        return platform;
    }

    FakeAppPlatform fakes;
    AppEnvironment environment;
};

} // namespace ondrila::test
