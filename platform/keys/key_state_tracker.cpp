#include "platform/keys/key_state_tracker.h"

#include "core/session/trigger_key.h"
#include "platform/keys/key_code_map.h"

#include <array>

namespace ondrila {
namespace {

constexpr quint16 capsLockKeyCode = 57;

struct ModifierBits {
    quint16 keyCode;
    quint64 bits; // the side's device bit and its family bit
};

constexpr std::array<ModifierBits, 9> modifierBits {{
    {55, 0x8 | TriggerKey::Flags::command},
    {54, 0x10 | TriggerKey::Flags::command},
    {58, 0x20 | TriggerKey::Flags::option},
    {61, 0x40 | TriggerKey::Flags::option},
    {59, 0x1 | TriggerKey::Flags::control},
    {62, 0x2000 | TriggerKey::Flags::control},
    {56, 0x2 | TriggerKey::Flags::shift},
    {60, 0x4 | TriggerKey::Flags::shift},
    {TriggerKey::fnKeyCode, TriggerKey::Flags::fn},
}};

} // namespace

quint64 KeyStateTracker::flagsFor(const KeyCodeSet& keys)
{
    quint64 flags = 0;
    for (const auto& modifier : modifierBits) {
        if (keys.test(modifier.keyCode))
            flags |= modifier.bits;
    }
    return flags;
}

std::optional<KeyEvent> KeyStateTracker::press(quint16 keyCode, bool own, quint64 timestamp)
{
    if (keyCode >= keyCodeLimit)
        return std::nullopt;
    const bool modifier = KeyCodeMap::isModifier(keyCode);
    if (own) {
        m_ownDown.set(keyCode);
        KeyEvent ownEvent = event(modifier ? KeyEvent::Type::flagsChanged : KeyEvent::Type::keyDown,
                                  keyCode, timestamp);
        ownEvent.isOwn = true;
        return ownEvent;
    }
    const bool repeat = m_down.test(keyCode);
    if (modifier) {
        if (repeat)
            return std::nullopt;
        if (keyCode != capsLockKeyCode) // a lock, not a held key
            m_down.set(keyCode);
        return event(KeyEvent::Type::flagsChanged, keyCode, timestamp);
    }
    m_down.set(keyCode);
    ++m_keyDowns;
    KeyEvent down = event(KeyEvent::Type::keyDown, keyCode, timestamp);
    down.isRepeat = repeat;
    return down;
}

std::optional<KeyEvent> KeyStateTracker::release(quint16 keyCode, quint64 timestamp)
{
    if (keyCode >= keyCodeLimit || keyCode == capsLockKeyCode)
        return std::nullopt;
    const bool own = m_ownDown.test(keyCode);
    m_ownDown.reset(keyCode);
    if (!own)
        m_down.reset(keyCode);
    KeyEvent up = event(KeyCodeMap::isModifier(keyCode) ? KeyEvent::Type::flagsChanged : KeyEvent::Type::keyUp,
                        keyCode, timestamp);
    up.isOwn = own;
    return up;
}

KeyEvent KeyStateTracker::pointerButton(quint64 timestamp) const
{
    return event(KeyEvent::Type::pointerButton, 0, timestamp);
}

KeyEvent KeyStateTracker::event(KeyEvent::Type type, quint16 keyCode, quint64 timestamp) const
{
    KeyEvent made;
    made.type = type;
    made.keyCode = keyCode;
    made.flags = flagsFor(m_down);
    made.timestamp = timestamp;
    made.keyDownCount = m_keyDowns;
    made.keysDown = m_down;
    return made;
}

} // namespace ondrila
