#include "ui/hud/follow_up_chip_row.h"

#include "ui/hud/follow_up_chip_button.h"

#include <QHBoxLayout>

#include <algorithm>

namespace ondrila {

FollowUpChipRow::FollowUpChipRow(std::function<void(const FollowUpChip&)> onChip, QWidget* parent)
    : QWidget(parent)
    , m_onChip(std::move(onChip))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
}

void FollowUpChipRow::setChips(std::vector<FollowUpChip> chips)
{
    const bool sameIds = std::equal(chips.begin(), chips.end(), m_buttons.begin(), m_buttons.end(),
                                    [](const FollowUpChip& chip, const FollowUpChipButton* button) {
                                        return chip.id == button->chip().id;
                                    });
    if (sameIds) {
        for (std::size_t i = 0; i < chips.size(); ++i)
            m_buttons[i]->setChip(std::move(chips[i]));
        return;
    }

    for (FollowUpChipButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    for (FollowUpChip& chip : chips) {
        auto* button = new FollowUpChipButton(std::move(chip), this);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            if (m_onChip)
                m_onChip(button->chip());
        });
        layout()->addWidget(button);
        m_buttons.push_back(button);
    }
    updateGeometry();
}

} // namespace ondrila
