#pragma once

#include <QWidget>

namespace ondrila {

// The program's logo at a given height, its width following the picture, drawn in the text
// colour of its palette. Screen readers read it as "Ondrila".
class OndrilaLogo : public QWidget {
    Q_OBJECT

public:
    explicit OndrilaLogo(int height, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_size;
};

} // namespace ondrila
