#pragma once

#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "devserver/dev_server.h"
#include "tests/app/shell/fake_app_platform.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ondrila::test {

// The program's object graph on fakes, talking to an in-process development server: signed in
// with the server's account (its data loaded), or signed out.
class DevServerSettingsFixture : public testing::Test {
protected:
    // Faults pushed before this take effect from the first request.
    void startGraph(bool signedIn = true)
    {
        server.setAcceptedTokens({DevServer::seededToken()});
        const DevServer::ListenResult listening = server.listen(0);
        ASSERT_TRUE(listening.ok()) << listening.error.toStdString();
        std::unique_ptr<AppPlatform> platform = fakes.make();
        if (signedIn) {
            const AuthSession session {DevServer::seededToken(), QStringLiteral("refresh"),
                                       AuthTime::now().plusSeconds(3600),
                                       AuthUser {QStringLiteral("user-1"), QStringLiteral("dev@ondrila.test")}};
            platform->secureStore->write(session.toJson(), QStringLiteral("session"));
        }
        environment = std::make_unique<AppEnvironment>(
            FakeAppPlatform::config(true, QStringLiteral("http://127.0.0.1:%1").arg(listening.port)), std::move(platform));
        environment->settings().setHasCompletedOnboarding(true);
        environment->openMainWindow = [] {};
        environment->start();
    }

    bool accountLoaded() { return eventually([&] { return environment->auth().me().has_value(); }); }

    // The requests the server received on this path with this method.
    qsizetype requestsTo(const QString& path, const QString& method) const
    {
        qsizetype count = 0;
        for (const DevRequest& request : server.requests())
            count += request.path == path && request.method == method ? 1 : 0;
        return count;
    }

    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

    DevServer server;
    FakeAppPlatform fakes;
    std::unique_ptr<AppEnvironment> environment;
};

} // namespace ondrila::test
