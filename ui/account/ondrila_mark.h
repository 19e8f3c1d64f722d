#pragma once

#include <QWidget>

namespace ondrila {

// The program's mark (the picture of its desktop icon), drawn as a square of `size` points.
// Decorative: screen readers skip it.
class OndrilaMark : public QWidget {
    Q_OBJECT

public:
    explicit OndrilaMark(int size, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_size;
};

} // namespace ondrila
