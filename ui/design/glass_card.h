#pragma once

#include <QWidget>

namespace ondrila {

// Pads its content on every edge and draws the regular glass behind it, in a rounded rectangle
// that spans the width it is offered. A forced reduce-transparency environment makes it opaque.
class GlassCard : public QWidget {
    Q_OBJECT

public:
    static constexpr qreal cornerRadius = 16;

    // Takes ownership of the content.
    GlassCard(int padding, QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
};

} // namespace ondrila
