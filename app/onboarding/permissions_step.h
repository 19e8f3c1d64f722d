#pragma once

#include "app/input/microphone_access.h"

#include <QWidget>

#include <array>

namespace ondrila {

class AppEnvironment;
class OndrilaButton;
class OnboardingModel;
class OnboardingPage;
class PermissionRow;

// The onboarding's permissions page: the microphone, the accessibility bus and the keyboard,
// each with its state as the permissions monitor has it now and its request button, a guide on
// the stage, and Continue once the two a voice session needs are granted. It has no Back.
class PermissionsStep : public QWidget {
    Q_OBJECT

public:
    enum class Row { microphone, accessibility, inputMonitoring };

    // The keyboard never gates the step.
    static bool canContinue(MicrophoneAccess::Permission microphone, bool accessibility);

    PermissionsStep(AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);

    PermissionRow* row(Row row) const { return m_rows[std::size_t(row)]; }
    OndrilaButton* continueButton() const { return m_continue; }
    OnboardingPage* page() const { return m_page; }

private:
    void follow();

    AppEnvironment& m_environment;
    std::array<PermissionRow*, 3> m_rows {};
    OndrilaButton* m_continue;
    OnboardingPage* m_page;
};

} // namespace ondrila
