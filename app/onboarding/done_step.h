#pragma once

#include <QWidget>

namespace ondrila {

class AppEnvironment;
class DisplayTitle;
class OndrilaButton;
class OnboardingModel;
class OnboardingPage;
class TextLabel;

// The onboarding's last page: the reminder of how to start dictating and the three shortcuts
// as the user set them, with the button that ends the onboarding. Back goes to the Ask
// practice. It follows a change of the shortcuts at once.
class DoneStep : public QWidget {
    Q_OBJECT

public:
    static constexpr int cardPadding = 24;
    static constexpr int cardMaximumWidth = 520;
    static constexpr qreal cardRadius = 20;
    static constexpr int dividerPadding = 4;

    DoneStep(AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);

    TextLabel* reminder() const { return m_reminder; }
    // The card of the shortcuts, rebuilt when they change.
    QWidget* shortcutCard() const { return m_card; }
    OndrilaButton* startButton() const { return m_start; }
    OnboardingPage* page() const { return m_page; }

private:
    void follow();

    AppEnvironment& m_environment;
    TextLabel* m_reminder;
    QWidget* m_stage;
    QWidget* m_card = nullptr;
    OndrilaButton* m_start;
    OnboardingPage* m_page;
};

} // namespace ondrila
