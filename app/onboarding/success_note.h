#pragma once

#include "ui/design/animated_value.h"

#include <QWidget>

namespace ondrila {

// A short success message after an ink check mark, in the callout font. It rises from its
// bottom edge while fading in when shown, and leaves the same way on dismiss(); under Reduce
// Motion it only fades.
class SuccessNote : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 6; // between the check mark and the text

    explicit SuccessNote(QString text, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(QString text);
    // Fades and sinks out, then hides.
    void dismiss();

    // 0 out of sight, 1 in place.
    qreal presence() const { return m_presence.value(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont() const;
    int symbolSize() const;

    QString m_text;
    AnimatedValue m_presence;
};

} // namespace ondrila
