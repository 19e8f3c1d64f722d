#pragma once

#include "ui/design/animated_value.h"

#include <QAbstractButton>

#include <functional>

namespace ondrila {

// The small switch of a settings row, tinted blue when on. It shows the value it is given and
// reports a flip through onToggle, once per flip; the caller stores the value (and may hand it
// back with setOn, which reports nothing). Without an accessible name of its own it takes its
// row's title.
class SettingsToggle : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr QSize switchSize {32, 18};
    static constexpr int knobInset = 2;

    SettingsToggle(bool isOn, std::function<void(bool)> onToggle, QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void moveKnob();

    std::function<void(bool)> m_onToggle;
    AnimatedValue m_knob; // 0 off, 1 on
};

} // namespace ondrila
