#pragma once

#include "ui/hud/chip_spinner.h"
#include "ui/hud/follow_up_chip.h"

#include <QAbstractButton>

namespace ondrila {

// One follow-up chip of the HUD: its icon and label on a flat fill that fills the row's height.
// Only an idle chip takes presses and highlights on hover; a dimmed one is drawn at 40 %. The
// fill is clipped to the capsule of the row it sits in, so the row's ends are round.
class FollowUpChipButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit FollowUpChipButton(FollowUpChip chip, QWidget* parent = nullptr);

    const FollowUpChip& chip() const { return m_chip; }
    void setChip(FollowUpChip chip);
    bool isHovered() const { return m_hovered; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont labelFont() const;

    FollowUpChip m_chip;
    bool m_hovered = false;
    ChipSpinner m_spinner {*this};
};

} // namespace ondrila
