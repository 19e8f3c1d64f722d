#pragma once

#include "app/input/permissions_monitor.h"
#include "app/onboarding/onboarding_flow.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_view.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "core/auth/auth_model.h"
#include "core/auth/auth_session.h"
#include "tests/app/shell/fake_app_platform.h"

#include <QApplication>

#include <memory>

namespace ondrila::test {

// What the user has when the graph is built.
struct OnboardingGraphStart {
    bool signedIn = true;
    bool microphone = true;
    bool accessibility = true;
    std::optional<QString> savedStep = std::nullopt;
};

// The program's object graph on fakes and a temporary settings file, with handles on what the
// onboarding reads: the sign-in, the microphone, the accessibility bus and the keyboard.
struct OnboardingGraph {
    using Start = OnboardingGraphStart;

    explicit OnboardingGraph(Start start = {})
    {
        std::unique_ptr<AppPlatform> platform = fakes.make();
        audio = static_cast<FakeAudioInput*>(platform->audioInput.get());
        platform->keyboardAvailable = [this] { return keyboard; };
        secureStore = platform->secureStore;
        audio->permissionAnswer = start.microphone ? MicrophonePermission::granted : MicrophonePermission::denied;
        fakes.accessibilityStatus->enabled = start.accessibility;
        if (start.signedIn)
            storeSession();
        environment = std::make_unique<AppEnvironment>(FakeAppPlatform::config(), std::move(platform));
        environment->openMainWindow = [] {};
        environment->auth().start();
        environment->settings().setOnboardingStep(start.savedStep);
    }

    void storeSession()
    {
        const AuthSession session {QStringLiteral("a1"), QStringLiteral("r1"), AuthTime::now().plusSeconds(3600),
                                   AuthUser {QStringLiteral("user-1"), QStringLiteral("ada@ondrila.test")}};
        secureStore->write(session.toJson(), QStringLiteral("session"));
    }

    void setSignedIn(bool signedIn)
    {
        if (!signedIn) {
            // Signed out at once; the server's logout is left to run on.
            [[maybe_unused]] auto signingOut = environment->auth().signOut();
            return;
        }
        storeSession();
        environment->auth().reloadFromStore();
    }

    void setMicrophone(MicrophonePermission permission)
    {
        audio->permissionAnswer = permission;
        environment->permissions().refresh();
    }

    void setAccessibility(bool enabled)
    {
        fakes.accessibilityStatus->enabled = enabled;
        environment->permissions().refresh();
    }

    void setKeyboard(bool available)
    {
        keyboard = available;
        environment->permissions().refresh();
    }

    AppSettings& settings() { return environment->settings(); }
    PermissionsMonitor& permissions() { return environment->permissions(); }

    FakeAppPlatform fakes;
    FakeAudioInput* audio = nullptr;
    std::shared_ptr<SecureStore> secureStore;
    bool keyboard = true;
    std::unique_ptr<AppEnvironment> environment;
};

// The onboarding as the main window will show it, shown at the pictures' size and active.
struct ShownOnboarding {
    explicit ShownOnboarding(OnboardingGraph& graph, QSize size = {1120, 760})
        : view(*graph.environment)
    {
        view.resize(size);
        view.show();
        QApplication::setActiveWindow(&view);
    }

    OnboardingModel& model() { return *view.model(); }
    OnboardingFlow& flow() { return *view.flow(); }
    OnboardingStep current() { return view.model()->step(); }
    // The current step's page as what it is.
    template<typename Page>
    Page* page() { return qobject_cast<Page*>(flow().page()); }

    OnboardingView view;
};

} // namespace ondrila::test
