#pragma once

#include <QWidget>

class QVBoxLayout;

namespace ondrila {

// A card of a main-window page: its content in a column, padded on every side, on the card colour
// in a rounded rectangle with a hairline outline inside its edge. It spans the page's column.
class PageCard : public QWidget {
    Q_OBJECT

public:
    static constexpr int padding = 16;
    static constexpr qreal cornerRadius = 12;

    // spacing: between the items of the content column.
    explicit PageCard(int spacing, QWidget* parent = nullptr);

    QVBoxLayout* column() const { return m_column; }
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_column;
    qreal m_cornerRadius = cornerRadius;
};

} // namespace ondrila
