#pragma once

#include "core/session/fn_gesture_recognizer.h"

#include <QString>

namespace ondrila {

// The words of the shortcut key pages.
struct KeyStepTexts {
    using Chord = FnGestureRecognizer::Chord;

    // "Your Dictate shortcut", "Your Edit shortcut", "Your Ask shortcut".
    static QString eyebrow(Chord chord);
    // "One key" for Dictate, "One shortcut" for Edit and Ask.
    static QString titleLead(Chord chord);
    // "to start talking.", "to fix any text.", "to ask anything."
    static QString titleTail(Chord chord);
    // What the chord does, ending with the suggested shortcut.
    static QString description(Chord chord);

    static QString recommended() { return QStringLiteral("Recommended"); }
    static QString custom() { return QStringLiteral("Custom"); }
    static QString waitingForKey() { return QStringLiteral("Waiting for a key…"); }
    static QString recordingHint()
    {
        return QStringLiteral("Press the key you'd like to use: Fn, Super, Alt or Ctrl on either side, or an F-key. "
                              "Esc keeps the current one.");
    }
    // The confirm line's accessible value.
    static QString tested() { return QStringLiteral("Tested"); }
    static QString waitingForShortcut() { return QStringLiteral("Waiting for the shortcut"); }
    static QString press() { return QStringLiteral("Press"); }
    static QString hold() { return QStringLiteral("Hold"); }
    static QString andPress() { return QStringLiteral("and press"); }
    static QString toTest() { return QStringLiteral("to test your shortcut."); }
    static QString accessibilityOff() { return QStringLiteral("Turn on Accessibility so Ondrila can see the keyboard."); }
    static QString continueTitle() { return QStringLiteral("Continue"); }
    // The large key's accessible name: "F5 key".
    static QString keyName(const QString& label) { return label + QStringLiteral(" key"); }
    static QString pressedValue() { return QStringLiteral("Pressed"); }
};

} // namespace ondrila
