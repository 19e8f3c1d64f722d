#pragma once

#include "ui/design/animated_value.h"
#include "ui/design/rounded_shape.h"

#include <QColor>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace ondrila {

// The look of the program's own text inputs: a card-coloured field with a 1-point outline that
// turns stronger while the field has the keyboard focus (a 0.12 s fade, the width unchanged).
// It wraps a one-line QLineEdit in a capsule or a QPlainTextEdit in a rounded rectangle, draws no
// frame or focus ring of the field's own, and follows the field's focus; each field keeps its own.
class OndrilaFieldModifier : public QWidget {
    Q_OBJECT

public:
    enum class Shape { capsule, multiline };

    struct Metrics {
        RoundedShape outline;
        int horizontalPadding;
        int verticalPadding;
        int minimumHeight; // 0: none
    };
    static Metrics metrics(Shape shape);

    // Takes ownership of the field.
    OndrilaFieldModifier(Shape shape, QLineEdit* field, QWidget* parent = nullptr);
    OndrilaFieldModifier(Shape shape, QPlainTextEdit* field, QWidget* parent = nullptr);

    Shape shape() const { return m_shape; }
    QWidget* field() const { return m_field; }
    // The outline's colour now: stroke at rest, textTertiary while focused, between them as it fades.
    QColor outlineColor() const;
    const QVariantAnimation& focusAnimation() const { return m_focus.animation(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    OndrilaFieldModifier(Shape shape, QWidget* field, QWidget* parent);
    void followFocus();

    Shape m_shape;
    QWidget* m_field;
    bool m_focused = false;
    AnimatedValue m_focus; // 0 at rest, 1 focused
};

// Wraps the field in the chrome of the shape; add the result to the layout in its place.
OndrilaFieldModifier* fieldChrome(QLineEdit* field, OndrilaFieldModifier::Shape shape = OndrilaFieldModifier::Shape::capsule);
OndrilaFieldModifier* fieldChrome(QPlainTextEdit* field,
                                  OndrilaFieldModifier::Shape shape = OndrilaFieldModifier::Shape::multiline);

} // namespace ondrila
