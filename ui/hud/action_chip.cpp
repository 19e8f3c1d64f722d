#include "ui/hud/action_chip.h"

namespace ondrila {

ActionChip::ActionChip(Data data, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_label(new ActionChipLabel({}, this))
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    setData(std::move(data));
}

void ActionChip::setData(Data data)
{
    m_data = std::move(data);
    m_label->setData({m_data.title, m_data.symbol, m_data.state, m_data.style, false});
    setEnabled(m_data.state != ChipState::running && m_data.state != ChipState::dimmed);
    setAccessibleName(m_data.title);
    setAccessibleDescription(accessibilityValue(m_data.state));
    updateGeometry();
}

QString ActionChip::accessibilityValue(ChipState state)
{
    switch (state) {
    case ChipState::running:
        return tr("Working");
    case ChipState::done:
        return tr("Done");
    case ChipState::idle:
    case ChipState::dimmed:
        break;
    }
    return {};
}

QSize ActionChip::sizeHint() const
{
    return m_label->sizeHint();
}

QSize ActionChip::minimumSizeHint() const
{
    return m_label->minimumSizeHint();
}

void ActionChip::paintEvent(QPaintEvent*)
{
    // The label draws the whole chip.
}

void ActionChip::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    m_label->setGeometry(rect());
}

} // namespace ondrila
