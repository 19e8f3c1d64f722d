#pragma once

#include "ui/hud/follow_up_chip.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace ondrila {

class FollowUpChipButton;

// The follow-up chips of the HUD side by side, 1 point apart so the glass shows between them,
// clipped together to one capsule. A chip keeps its button while its id stays in the row.
class FollowUpChipRow : public QWidget {
    Q_OBJECT

public:
    FollowUpChipRow(std::function<void(const FollowUpChip&)> onChip, QWidget* parent = nullptr);

    void setChips(std::vector<FollowUpChip> chips);
    std::vector<FollowUpChipButton*> buttons() const { return m_buttons; }

private:
    std::function<void(const FollowUpChip&)> m_onChip;
    std::vector<FollowUpChipButton*> m_buttons;
};

} // namespace ondrila
