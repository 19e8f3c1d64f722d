#pragma once

#include "ui/design/animated_value.h"
#include "ui/design/button_style.h"

#include <QAbstractButton>

namespace ondrila {

// A button in one of the program's styles, with optional symbols before and after its title
// (the one after is smaller, as the arrow of a link out of the program). It draws
// pressed and enabled from its own state and light or dark from its palette; the title is plain
// text ("&" is no mnemonic). Connect to clicked() for its action.
class OndrilaButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Data {
        QString title;
        QString symbol; // a symbol name; none when empty
        ButtonStyle style = ButtonStyle::inset;
        ButtonRole role = ButtonRole::none;
        QString trailingSymbol {}; // a symbol name; none when empty
    };

    static constexpr int symbolSpacing = 6;
    static constexpr qreal trailingSymbolScale = 0.75; // of the line height

    explicit OndrilaButton(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    void setData(Data data);

    // The look in the current state.
    ButtonLook look() const;
    // 0 at rest, 1 held down; the primary style moves between them with pressAnimation().
    qreal pressProgress() const { return m_press.value(); }
    const QVariantAnimation& pressAnimation() const { return m_press.animation(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QFont labelFont() const;
    qreal contentWidth() const;
    void followPressed();

    Data m_data;
    bool m_wasDown = false;
    AnimatedValue m_press;
};

} // namespace ondrila
