#pragma once

#include "ui/design/dynamic_color.h"

#include <QAbstractButton>

#include <optional>

namespace ondrila {

// A 22-point round button of the listening HUD (Cancel, Finish): a small bold symbol on a filled
// circle. Only the circle takes clicks; it reports the pointer entering and leaving it.
class HUDControlButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Colors {
        std::optional<DynamicColor> foreground; // absent: the primary text colour
        DynamicColor background;
    };

    static constexpr int diameter = 22;

    HUDControlButton(QString symbol, Colors colors, QWidget* parent = nullptr);

    void setColors(Colors colors);

    QSize sizeHint() const override;

Q_SIGNALS:
    void hoverChanged(bool inside);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_symbol;
    Colors m_colors;
};

} // namespace ondrila
