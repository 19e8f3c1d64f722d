#pragma once

#include <QWidget>

#include <memory>
#include <optional>

namespace ondrila {

class AppEnvironment;
class LanguageChips;
class MicrophoneMeter;
class MicrophoneProbe;
class OndrilaButton;
class OnboardingModel;
class OnboardingPage;
class SuccessNote;
class SymbolNote;
class TextLabel;

// The onboarding's microphone page: the chosen microphone live on a meter, its name, a note once
// a voice came through, a way to the desktop's sound settings, and the languages the user
// speaks. Nothing here is required to go on. The microphone is open only while the page shows.
class MicrophoneStep : public QWidget {
    Q_OBJECT

public:
    // What the line under the device says, first match first.
    enum class Status { failed, heard, waiting };
    static Status status(const std::optional<QString>& failure, bool heardVoice);

    // The page's own probe records through a new input of the platform's.
    MicrophoneStep(AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);
    MicrophoneStep(AppEnvironment& environment, OnboardingModel& model, std::unique_ptr<MicrophoneProbe> probe,
                   QWidget* parent = nullptr);
    ~MicrophoneStep() override;

    MicrophoneProbe& probe() const { return *m_probe; }
    OnboardingPage* page() const { return m_page; }
    OndrilaButton* changeButton() const { return m_change; }
    OndrilaButton* continueButton() const { return m_continue; }
    LanguageChips* languages() const { return m_languages; }
    MicrophoneMeter* meter() const { return m_meter; }
    // The texts shown now, for tests and screen readers.
    QString deviceText() const;
    QString statusText() const;
    bool showsNoSoundSettings() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildContent();
    QWidget* buildFooter(OnboardingModel& model);
    void follow();
    void openSoundSettings();

    AppEnvironment& m_environment;
    std::unique_ptr<MicrophoneProbe> m_probe;
    TextLabel* m_device = nullptr;
    TextLabel* m_noSoundSettings = nullptr;
    SymbolNote* m_failure = nullptr;
    SuccessNote* m_heard = nullptr;
    TextLabel* m_prompt = nullptr;
    LanguageChips* m_languages = nullptr;
    MicrophoneMeter* m_meter = nullptr;
    OndrilaButton* m_change = nullptr;
    OndrilaButton* m_continue = nullptr;
    OnboardingPage* m_page = nullptr;
};

} // namespace ondrila
