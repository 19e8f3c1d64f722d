#pragma once

#include "ui/design/animated_value.h"

#include <QWidget>

#include <chrono>

#include <vector>

class QPainter;

namespace ondrila {

// The onboarding's progress header: the stage names on one line with chevrons between them, a
// check mark on the stages passed and the current one emphasised, over a thin bar filled to the
// share of the steps reached. Stage line and bar are independent. Read as one element, "Step 2
// of 3: Practice".
class StepProgress : public QWidget {
    Q_OBJECT

public:
    struct Data {
        std::vector<QString> stages;
        int current = 0; // index of the current stage; may lie outside the stages
        double fraction = 0; // filled share of the bar, clamped to 0…1 (not a number: 0)
    };

    // How one stage is drawn.
    struct StageLook {
        bool chevronBefore;
        bool checked;
        bool emphasised; // semibold and in the primary style; else regular and secondary
        friend bool operator==(const StageLook&, const StageLook&) = default;
    };

    static constexpr int lineSpacing = 12; // between stage line and bar
    static constexpr int itemSpacing = 8; // between chevrons and stage names
    static constexpr int checkSpacing = 6; // between a check mark and its name
    static constexpr int barHeight = 2;
    static constexpr qreal barOpacity = 0.75;
    static constexpr std::chrono::milliseconds barDuration {400};

    static double clampedFraction(double fraction);
    static StageLook stageLook(int index, int current);
    // "Step 2 of 3: " and the current stage's name (none when current lies outside the stages).
    static QString accessibleLabel(const Data& data);

    explicit StepProgress(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // A new fraction moves the bar with an ease-in-out, at once under Reduce Motion.
    void setData(Data data);

    // The share of the bar filled now, which follows data().fraction.
    qreal barFraction() const { return m_bar.value(); }
    const QVariantAnimation& barAnimation() const { return m_bar.animation(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont nameFont(bool emphasised) const;
    int symbolSize() const;
    int stageLineHeight() const;
    // Lays the stage line out from x, drawing it when given a painter; returns its width.
    qreal layOutStages(QPainter* painter, qreal x, qreal centreY) const;

    Data m_data;
    AnimatedValue m_bar;
};

} // namespace ondrila
