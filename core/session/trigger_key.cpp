#include "core/session/trigger_key.h"

#include <array>
#include <ostream>

namespace ondrila {
namespace {

using Family = TriggerKey::Family;

struct ModifierRow {
    quint16 keyCode;
    TriggerKey::Modifier modifier;
};

constexpr std::array<ModifierRow, 6> modifierRows {{
    {55, {Family::command, false, 0x8}},
    {54, {Family::command, true, 0x10}},
    {58, {Family::option, false, 0x20}},
    {61, {Family::option, true, 0x40}},
    {59, {Family::control, false, 0x1}},
    {62, {Family::control, true, 0x2000}},
}};

// Key codes of F1 to F20, in order.
constexpr std::array<quint16, 20> functionKeyCodes {
    122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90};

constexpr quint16 leftShiftKeyCode = 56;
constexpr quint16 rightShiftKeyCode = 60;
constexpr quint64 leftShiftBit = 0x2;
constexpr quint64 rightShiftBit = 0x4;

const TriggerKey::Modifier* modifierFor(quint16 keyCode)
{
    for (const auto& row : modifierRows) {
        if (row.keyCode == keyCode)
            return &row.modifier;
    }
    return nullptr;
}

std::optional<int> functionNumberFor(quint16 keyCode)
{
    for (std::size_t i = 0; i < functionKeyCodes.size(); ++i) {
        if (functionKeyCodes[i] == keyCode)
            return int(i) + 1;
    }
    return std::nullopt;
}

// Device bits of both sides of a family.
quint64 familyDeviceMask(Family family)
{
    switch (family) {
    case Family::command:
        return 0x18;
    case Family::option:
        return 0x60;
    case Family::control:
        return 0x2001;
    }
    return 0;
}

// The other families' bits and Fn.
quint64 otherFamiliesMask(Family family)
{
    using Flags = TriggerKey::Flags;
    switch (family) {
    case Family::command:
        return Flags::control | Flags::option | Flags::fn;
    case Family::option:
        return Flags::control | Flags::command | Flags::fn;
    case Family::control:
        return Flags::option | Flags::command | Flags::fn;
    }
    return 0;
}

QString familyName(Family family)
{
    switch (family) {
    case Family::command:
        return QStringLiteral("Super");
    case Family::option:
        return QStringLiteral("Alt");
    case Family::control:
        return QStringLiteral("Ctrl");
    }
    return QString();
}

} // namespace

TriggerKey::TriggerKey(quint16 keyCode, Kind kind)
    : m_keyCode(keyCode)
    , m_kind(kind)
{
}

std::optional<TriggerKey> TriggerKey::fromKeyCode(quint16 keyCode)
{
    if (keyCode == fnKeyCode)
        return TriggerKey(keyCode, Kind::fn());
    if (const auto* modifier = modifierFor(keyCode))
        return TriggerKey(keyCode, Kind::modifier(*modifier));
    if (const auto number = functionNumberFor(keyCode))
        return TriggerKey(keyCode, Kind::function(*number));
    return std::nullopt;
}

QString TriggerKey::shortLabel() const
{
    switch (m_kind.kind) {
    case Kind::Case::fn:
        return QStringLiteral("Fn");
    case Kind::Case::function:
        return QStringLiteral("F") + QString::number(m_kind.number);
    case Kind::Case::modifier:
        return (m_kind.row.isRight ? QStringLiteral("Right ") : QStringLiteral("Left "))
            + familyName(m_kind.row.family);
    }
    return QString();
}

bool TriggerKey::isHeld(quint64 flags) const
{
    switch (m_kind.kind) {
    case Kind::Case::fn:
        return flags & Flags::fn;
    case Kind::Case::function:
        return false;
    case Kind::Case::modifier:
        return flags & m_kind.row.deviceMask;
    }
    return false;
}

bool TriggerKey::otherModifiersHeld(quint64 flags) const
{
    if (m_kind.kind != Kind::Case::modifier)
        return flags & (Flags::control | Flags::option | Flags::command);
    const Modifier& own = m_kind.row;
    const quint64 otherSide = familyDeviceMask(own.family) & ~own.deviceMask;
    return flags & (otherSide | otherFamiliesMask(own.family));
}

std::optional<bool> TriggerKey::isDown(quint16 keyCode, quint64 flags)
{
    if (keyCode == fnKeyCode)
        return bool(flags & Flags::fn);
    if (const auto* modifier = modifierFor(keyCode))
        return bool(flags & modifier->deviceMask);
    if (keyCode == leftShiftKeyCode)
        return bool(flags & leftShiftBit);
    if (keyCode == rightShiftKeyCode)
        return bool(flags & rightShiftBit);
    return std::nullopt;
}

QString TriggerKey::rejectionMessage()
{
    return QStringLiteral("That key types or edits text. Try Super, Alt, Ctrl or an F-key.");
}

void PrintTo(const TriggerKey& key, std::ostream* os)
{
    *os << key.shortLabel().toStdString() << " (" << key.keyCode() << ')';
}

} // namespace ondrila
