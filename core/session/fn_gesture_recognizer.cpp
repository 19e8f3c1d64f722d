#include "core/session/fn_gesture_recognizer.h"

#include <ostream>

namespace ondrila {

std::optional<FnGestureRecognizer::Output> FnGestureRecognizer::handle(const Input& input)
{
    switch (input.kind) {
    case Input::Case::triggerDown:
        if (downAt)
            return std::nullopt; // key repeat, or a second trigger
        downAt = input.at;
        shiftDuringPress = shiftDown;
        spacePressed = false;
        cancelled = false;
        return Output::pressBegan();
    case Input::Case::triggerUp: {
        if (!downAt)
            return std::nullopt;
        const bool wasCancelled = cancelled;
        const Chord chord = spacePressed ? Chord::ask : shiftDuringPress ? Chord::edit : Chord::dictate;
        downAt.reset();
        shiftDuringPress = false;
        spacePressed = false;
        cancelled = false;
        if (wasCancelled)
            return std::nullopt;
        return Output::pressed(chord);
    }
    case Input::Case::shift:
        shiftDown = input.down;
        if (input.down && downAt)
            shiftDuringPress = true;
        return std::nullopt;
    case Input::Case::space:
        if (downAt && !cancelled)
            spacePressed = true;
        return std::nullopt;
    case Input::Case::otherKey:
        if (!downAt || cancelled)
            return std::nullopt;
        cancelled = true;
        return Output::cancelled();
    }
    return std::nullopt;
}

QString chordName(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate:
        return QStringLiteral("dictate");
    case FnGestureRecognizer::Chord::edit:
        return QStringLiteral("edit");
    case FnGestureRecognizer::Chord::ask:
        return QStringLiteral("ask");
    }
    return QString();
}

void PrintTo(FnGestureRecognizer::Chord chord, std::ostream* os)
{
    *os << chordName(chord).toStdString();
}

void PrintTo(const FnGestureRecognizer::Input& input, std::ostream* os)
{
    using Case = FnGestureRecognizer::Input::Case;
    switch (input.kind) {
    case Case::triggerDown:
        *os << "triggerDown(" << input.at << ')';
        return;
    case Case::triggerUp:
        *os << "triggerUp(" << input.at << ')';
        return;
    case Case::shift:
        *os << "shift(" << (input.down ? "true" : "false") << ')';
        return;
    case Case::space:
        *os << "space";
        return;
    case Case::otherKey:
        *os << "otherKey";
        return;
    }
}

void PrintTo(const FnGestureRecognizer::Output& output, std::ostream* os)
{
    using Case = FnGestureRecognizer::Output::Case;
    switch (output.kind) {
    case Case::pressed:
        *os << "pressed(" << chordName(output.chord).toStdString() << ')';
        return;
    case Case::pressBegan:
        *os << "pressBegan";
        return;
    case Case::cancelled:
        *os << "cancelled";
        return;
    }
}

} // namespace ondrila
