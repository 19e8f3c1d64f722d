#pragma once

#include "ui/design/action_theme.h"
#include "ui/design/animated_value.h"

#include <QWidget>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ondrila {

// A drawing of the lower-left corner of a PC keyboard: two rows of blank keys, the shift row and
// the modifier row (ctrl, fn, super, alt, the space bar, alt and ctrl). The keys a shortcut uses
// are outlined in the theme's colour, the keys held now are filled with it, lit and slightly
// shrunk. Every length follows from the unit, the side of an ordinary key. Read as one element,
// "Keyboard", with "No key pressed" or "Key pressed".
class KeyboardCorner : public QWidget {
    Q_OBJECT

public:
    enum class Key { fn, control, leftOption, leftCommand, space, rightOption, rightControl, shift };

    // The key the program's key code stands for: Left Ctrl, Fn, Left Super, Left Alt, Right Alt
    // and Right Ctrl; none for any other (Right Super has no key in the drawing). Space and Shift
    // are added by the caller.
    static std::optional<Key> keyFromKeyCode(quint16 keyCode);

    struct Data {
        std::set<Key> highlighted; // the keys to use
        std::set<Key> pressed; // the keys held now
        ActionTheme theme = ActionTheme::dictate;
        qreal unit = 54;
    };

    // One key of a row: a lettered key, or a blank one when key is none.
    struct RowKey {
        std::optional<Key> key;
        qreal units;
        QString legend;
    };
    // The four rows, top to bottom; row 3's blank keys sit in a clipped frame of their own.
    static std::vector<RowKey> row(int index);

    // The lengths of the drawing for a unit u.
    static qreal gap(qreal unit) { return 0.12 * unit; }
    // w·u plus a gap for each whole unit beyond the first.
    static qreal keyWidth(qreal units, qreal unit);
    // The keys of a row side by side with their gaps.
    static qreal keysWidth(const std::vector<RowKey>& keys, qreal unit);
    // W, the width every row is framed to: 11.5·u + 10·g.
    static qreal rowWidth(qreal unit) { return 11.5 * unit + 10 * gap(unit); }
    static qreal plateInset(qreal unit) { return 1.5 * gap(unit); }
    static QSizeF plateSize(qreal unit);

    // How a lettered key draws.
    struct KeyLook {
        enum class Fill { tint, highlighted, resting }; // the tint, the primary colour at 8 or 4 %
        enum class Legend { onTint, primary, secondary };
        Fill fill;
        Legend legend;
        qreal borderWidth; // in the tint when highlighted or pressed, else the stroke token
        bool borderTinted;
        bool glows;
        qreal scale;
        bool onTop; // drawn above its neighbours

        friend bool operator==(const KeyLook&, const KeyLook&) = default;
    };
    static KeyLook keyLook(bool highlighted, bool pressed, bool reduceMotion);
    // The drawing fades toward its leading edge, not its trailing one, when a right-hand key is to
    // be used.
    static bool fadesTowardLeading(const std::set<Key>& highlighted);
    // "No key pressed" or "Key pressed".
    static QString accessibleValue(const std::set<Key>& pressed);

    explicit KeyboardCorner(Data data, QWidget* parent = nullptr);

    const Data& data() const { return m_data; }
    // A change of the pressed keys springs unless motion is reduced.
    void setData(Data data);

    // The key's drawn scale now.
    qreal keyScale(Key key) const;
    const QVariantAnimation& pressAnimation() const { return m_press.animation(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal targetScale(Key key) const;
    QImage drawing() const;

    Data m_data;
    std::map<Key, qreal> m_fromScale; // where each key's scale moves from
    AnimatedValue m_press; // 0 at the last change, 1 when the keys have their new scale
};

} // namespace ondrila
