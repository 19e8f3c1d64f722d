#pragma once

#include <QWidget>

namespace ondrila {

// One line of plain text, cut at its end with an ellipsis when the label is narrower than the
// text. Its size hint is the whole text; it may be made as narrow as an ellipsis.
class ElidedLabel : public QWidget {
    Q_OBJECT

public:
    explicit ElidedLabel(QString text = {}, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(QString text);
    void setColor(QColor color);
    // The text as drawn at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_color;
};

} // namespace ondrila
