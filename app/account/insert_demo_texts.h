#pragma once

#include <QString>

namespace ondrila {

// The words of the sign-in screen's dictation example.
struct InsertDemoTexts {
    // "um so the launch is uh moving to Friday, no wait, Thursday. can you let the team know"
    static QString spokenSentence();
    // "The launch is moving to Thursday. Can you let the team know?"
    static QString insertedSentence();
    // "Mail", with the symbol "envelope.fill"
    static QString app();
    static QString appSymbol();
    // "To:", "Dorvan Vantrell", "Hi Dorvan,"
    static QString recipientLabel();
    static QString recipient();
    static QString greeting();
    // "▏" while the caret shows, a single space while it does not.
    static QString caret(bool visible);
    // The heard words between typographic quotes; a single space when nothing is heard yet.
    static QString heardLine(const QString& heard);
    // "Example: spoken words with filler and a correction become one clean sentence in an email."
    static QString accessibleLabel();
};

} // namespace ondrila
