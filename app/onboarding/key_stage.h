#pragma once

#include "app/onboarding/held_keys.h"
#include "core/session/shortcut.h"
#include "ui/design/action_theme.h"
#include "ui/design/keyboard_corner.h"

#include <QWidget>

#include <set>

namespace ondrila {

class BigKey;

// The stage of a shortcut key page: the keyboard's corner with the shortcut's keys marked and
// the keys held now pressed, set against the edge its key is on, or a large key for a key the
// drawing lacks (Right Super, an F-key). Everything lights up once the shortcut was tested.
class KeyStage : public QWidget {
    Q_OBJECT

public:
    struct Look {
        enum class Kind { corner, bigKey };
        Kind kind = Kind::corner;
        std::set<KeyboardCorner::Key> highlighted; // corner
        std::set<KeyboardCorner::Key> pressed; // corner
        bool atTrailingEdge = false; // corner: a right-hand key
        QString label; // bigKey: the shortcut's labels joined by " + "
        bool isPressed = false; // bigKey

        friend bool operator==(const Look&, const Look&) = default;
    };

    static constexpr int bandHeight = 270; // the drawing is centred in it
    static constexpr qreal cornerUnit = 54;

    static Look look(const Shortcut& shortcut, bool confirmed, const HeldKeys& held);

    explicit KeyStage(QWidget* parent = nullptr);

    void setLook(const Look& look, const ActionTheme& theme);
    const Look& currentLook() const { return m_look; }

    KeyboardCorner* corner() const { return m_corner; }
    BigKey* bigKey() const { return m_bigKey; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    Look m_look;
    KeyboardCorner* m_corner;
    BigKey* m_bigKey;
};

} // namespace ondrila
