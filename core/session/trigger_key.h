#pragma once

#include <QString>
#include <QtGlobal>

#include <iosfwd>
#include <optional>

namespace ondrila {

// A key that can be held without typing anything: Fn, one side of Super, Alt or Ctrl, or a
// function key F1 to F20. Key codes and flag bits are the program's own; the X11 layer
// translates X keys and modifier state to them.
class TriggerKey {
public:
    enum class Family { command, option, control };

    // One side of a modifier key; deviceMask is that side's bit in the flag word.
    struct Modifier {
        Family family = Family::command;
        bool isRight = false;
        quint64 deviceMask = 0;

        bool operator==(const Modifier&) const = default;
    };

    struct Kind {
        enum class Case { modifier, function, fn };

        Case kind = Case::fn;
        Modifier row; // modifier only
        int number = 0; // function only: 1 to 20

        static Kind modifier(Modifier row) { return {Case::modifier, row, 0}; }
        static Kind function(int number) { return {Case::function, {}, number}; }
        static Kind fn() { return {Case::fn, {}, 0}; }

        friend bool operator==(const Kind& a, const Kind& b)
        {
            if (a.kind != b.kind)
                return false;
            switch (a.kind) {
            case Case::modifier:
                return a.row == b.row;
            case Case::function:
                return a.number == b.number;
            case Case::fn:
                return true;
            }
            return false;
        }
    };

    // Bits of the flag word.
    struct Flags {
        static constexpr quint64 capsLock = 0x10000;
        static constexpr quint64 shift = 0x20000;
        static constexpr quint64 control = 0x40000;
        static constexpr quint64 option = 0x80000;
        static constexpr quint64 command = 0x100000;
        static constexpr quint64 fn = 0x800000;
    };

    static constexpr quint16 fnKeyCode = 63;

    // None when the key code is no trigger key.
    static std::optional<TriggerKey> fromKeyCode(quint16 keyCode);

    quint16 keyCode() const { return m_keyCode; }
    const Kind& kind() const { return m_kind; }

    // "Fn", "F5", "Right Alt" …
    QString shortLabel() const;
    // Whether the flag word shows this key held; a function key never shows.
    bool isHeld(quint64 flags) const;
    // Whether a modifier other than this key itself is held; Shift and Caps Lock never count.
    bool otherModifiersHeld(quint64 flags) const;
    // Whether the key with this code is down according to the flag word, or none when the flag
    // word cannot tell (any key but Fn, the six modifier sides and the two Shift keys).
    static std::optional<bool> isDown(quint16 keyCode, quint64 flags);
    // Shown when a recorded key is not a trigger key.
    static QString rejectionMessage();

    bool operator==(const TriggerKey&) const = default;

private:
    TriggerKey(quint16 keyCode, Kind kind);

    quint16 m_keyCode;
    Kind m_kind;
};

void PrintTo(const TriggerKey& key, std::ostream* os);

} // namespace ondrila
