#pragma once

#include "ui/hud/action_chip_label.h"

#include <QAbstractButton>

#include <functional>

namespace ondrila {

// A button that runs one Quick Action, drawn as an ActionChipLabel without chevron. It takes no
// clicks while running or dimmed; assistive technologies read its title, and "Working" or
// "Done" as its description.
class ActionChip : public QAbstractButton {
    Q_OBJECT

public:
    struct Data {
        QString title;
        QString symbol;
        ChipState state = ChipState::idle;
        ActionChipLabel::Style style = ActionChipLabel::Style::inset;

        friend bool operator==(const Data&, const Data&) = default;
    };

    ActionChip(Data data, std::function<void()> action, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);
    ActionChipLabel* label() const { return m_label; }

    // "Working" while running, "Done" when done, empty otherwise.
    static QString accessibilityValue(ChipState state);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Data m_data;
    ActionChipLabel* m_label;
};

} // namespace ondrila
