#include "app/onboarding/key_stage.h"

#include "app/onboarding/big_key.h"

namespace ondrila {

namespace {

std::set<KeyboardCorner::Key> additions(bool shift, bool space)
{
    std::set<KeyboardCorner::Key> keys;
    if (shift)
        keys.insert(KeyboardCorner::Key::shift);
    if (space)
        keys.insert(KeyboardCorner::Key::space);
    return keys;
}

} // namespace

KeyStage::Look KeyStage::look(const Shortcut& shortcut, bool confirmed, const HeldKeys& held)
{
    const quint16 code = shortcut.key.keyCode();
    const std::optional<KeyboardCorner::Key> key = KeyboardCorner::keyFromKeyCode(code);
    if (!key)
        return {.kind = Look::Kind::bigKey,
                .label = shortcut.keyLabels().join(QStringLiteral(" + ")),
                .isPressed = confirmed || held.key == code};

    std::set<KeyboardCorner::Key> highlighted = additions(shortcut.with == Shortcut::Addition::shift,
                                                          shortcut.with == Shortcut::Addition::space);
    highlighted.insert(*key);
    std::set<KeyboardCorner::Key> pressed = highlighted;
    if (!confirmed) {
        pressed = additions(held.shift, held.space);
        const std::optional<KeyboardCorner::Key> heldKey = held.key ? KeyboardCorner::keyFromKeyCode(*held.key) : std::nullopt;
        if (heldKey)
            pressed.insert(*heldKey);
    }
    // The drawing fades toward its leading edge exactly when it is to sit at the trailing one.
    const bool trailing = KeyboardCorner::fadesTowardLeading(highlighted);
    return {.kind = Look::Kind::corner, .highlighted = std::move(highlighted), .pressed = std::move(pressed),
            .atTrailingEdge = trailing};
}

KeyStage::KeyStage(QWidget* parent)
    : QWidget(parent)
    , m_corner(new KeyboardCorner({.unit = cornerUnit}, this))
    , m_bigKey(new BigKey({}, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumHeight(bandHeight);
    m_bigKey->hide();
}

void KeyStage::setLook(const Look& look, const ActionTheme& theme)
{
    m_look = look;
    const bool corner = look.kind == Look::Kind::corner;
    if (corner)
        m_corner->setData({.highlighted = look.highlighted, .pressed = look.pressed, .theme = theme, .unit = cornerUnit});
    else
        m_bigKey->setData({.label = look.label, .isPressed = look.isPressed, .theme = theme});
    m_corner->setVisible(corner);
    m_bigKey->setVisible(!corner);
    place();
}

void KeyStage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

// The drawing at its own size in the middle of the height, against its edge; what passes the
// other edge is cut off. The large key in the middle.
void KeyStage::place()
{
    const QSize cornerSize = m_corner->sizeHint();
    const int top = (height() - cornerSize.height()) / 2;
    const int left = m_look.atTrailingEdge ? width() - cornerSize.width() : 0;
    m_corner->setGeometry(QRect(QPoint(left, top), cornerSize));
    QRect key(QPoint(), m_bigKey->sizeHint());
    key.moveCenter(rect().center());
    m_bigKey->setGeometry(key);
}

} // namespace ondrila
