#pragma once

#include "app/onboarding/practice_page.h"

#include <QVariantAnimation>

#include <array>

class QGraphicsOpacityEffect;

namespace ondrila {

class ResultCard;
class SuccessNote;

// The Ask practice: the user asks a spoken question with the live Ask shortcut and gets the
// answer in the result card. Complete once Ask was pressed since the page appeared and a card
// was presented after that. A sample card shows what to expect, dimmed while a session shows in
// the HUD and once the page is complete.
class AskPractice : public PracticePage {
    Q_OBJECT

public:
    static constexpr int stageSpacing = 12;
    static constexpr int explanationInset = 8;
    static constexpr qreal dimmedOpacity = 0.35;

    // The sample card's opacity.
    static qreal sampleOpacity(bool done, bool hudShowing) { return done || hudShowing ? dimmedOpacity : 1.0; }

    AskPractice(AppEnvironment& environment, OnboardingModel& model, QWidget* parent = nullptr);

    bool isDone() const;

    ResultCard* sampleCard() const { return m_sample; }
    // Where the sample card's opacity is going (it fades there).
    qreal sampleOpacityTarget() const { return m_opacityTarget; }
    const QVariantAnimation& sampleFade() const { return m_fade; }
    SuccessNote* successNote() const { return m_success; }
    const std::array<PracticeLine*, 3>& lines() const { return m_lines; }

protected:
    void follow() override;

private:
    std::array<PracticeLine*, 3> m_lines {};
    PressLine* m_press = nullptr;
    SuccessNote* m_success = nullptr;
    ResultCard* m_sample = nullptr;
    QGraphicsOpacityEffect* m_opacity = nullptr;
    qreal m_opacityTarget = 1;
    QVariantAnimation m_fade;
};

} // namespace ondrila
