#pragma once

#include <QAbstractButton>

namespace ondrila {

// A borderless text button in the secondary foreground of its palette, with an optional symbol
// before its title ("Cancel", "Back"). The title is plain text ("&" is no mnemonic) and its
// accessible name; a disabled one is drawn at the design's disabled opacity.
class PlainButton : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr int symbolSpacing = 6;
    static constexpr qreal pressedOpacity = 0.6;
    static constexpr qreal disabledOpacity = 0.35;

    explicit PlainButton(const QString& title, QString symbol = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_symbol;
};

} // namespace ondrila
