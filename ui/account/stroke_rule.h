#pragma once

#include <QWidget>

namespace ondrila {

// A one-point line in the stroke colour across the width it gets.
class StrokeRule : public QWidget {
    Q_OBJECT

public:
    explicit StrokeRule(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ondrila
