#pragma once

#include "ui/design/animated_value.h"

#include <QToolButton>

namespace ondrila {

// A borderless button that shows only a symbol, in the secondary text colour, centred in a
// square that takes clicks as a whole. A new symbol takes over with a short cross-fade. Given a
// menu it opens it at once on a click, with no indicator. It has no text: give it an accessible
// name.
class SymbolButton : public QToolButton {
    Q_OBJECT

public:
    struct Data {
        QString symbol;
        int frame = 24; // the side of the square
        int symbolSize = 13;
    };

    explicit SymbolButton(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // Shows another symbol; it fades in over the old one.
    void setSymbol(const QString& symbol);
    const QVariantAnimation& crossFade() const { return m_fade.animation(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Data m_data;
    QString m_previousSymbol;
    AnimatedValue m_fade; // 0 shows the previous symbol, 1 the current one
};

} // namespace ondrila
