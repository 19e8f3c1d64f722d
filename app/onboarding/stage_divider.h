#pragma once

#include <QWidget>

namespace ondrila {

// A one-pixel horizontal line in the stroke colour at the given opacity, for the mock windows
// of the stages. Decorative: screen readers skip it.
class StageDivider : public QWidget {
    Q_OBJECT

public:
    explicit StageDivider(qreal opacity = 1, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_opacity;
};

} // namespace ondrila
