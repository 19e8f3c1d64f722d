#pragma once

#include "core/session/fn_gesture_recognizer.h"

#include <QString>
#include <QStringList>

namespace ondrila {

// The done step's words.
struct DoneStepTexts {
    static QString eyebrow(); // "All done"
    static QString titleLead(); // "You're set."
    static QString titleTail(); // "Go write something."
    // "Ondrila lives in your tray. Press " + the Dictate shortcut's labels joined by " + " + " in any app to start."
    static QString reminder(const QStringList& dictateKeyLabels);
    static QString startUsing(); // "Start using Ondrila"

    // "Dictate", "Edit", "Ask".
    static QString title(FnGestureRecognizer::Chord chord);
    // "Talk, and it's typed where your cursor is", "Fix or rewrite the text you selected",
    // "Ask a question out loud".
    static QString subtitle(FnGestureRecognizer::Chord chord);
};

} // namespace ondrila
