#pragma once

#include "ui/hud/chip_spinner.h"

#include <QColor>
#include <QWidget>

#include <optional>

namespace ondrila {

// A small turning arc in the text colour, for work in progress; it turns only while it shows.
class ProgressSpinner : public QWidget {
    Q_OBJECT

public:
    static constexpr int size = 16;

    explicit ProgressSpinner(QWidget* parent = nullptr);

    // Draws in this colour instead of the secondary text colour.
    void setColor(const QColor& color);

    QSize sizeHint() const override { return QSize(size, size); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ChipSpinner m_spinner;
    std::optional<QColor> m_color;
};

} // namespace ondrila
