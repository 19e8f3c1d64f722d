#pragma once

#include <QString>

namespace ondrila {

// The microphone step's words.
struct MicrophoneStepTexts {
    static QString eyebrow() { return QStringLiteral("Microphone"); }
    static QString titleLead() { return QStringLiteral("Say something."); }
    static QString titleTail() { return QStringLiteral("Watch the bars move."); }
    static QString defaultMicrophone() { return QStringLiteral("Default microphone"); }
    static QString heard() { return QStringLiteral("We can hear you."); }
    static QString prompt() { return QStringLiteral("Talk normally for a few seconds, as if you were dictating a message."); }
    static QString soundsGood() { return QStringLiteral("Sounds good"); }
    static QString listening() { return QStringLiteral("Listening…"); }
    static QString change() { return QStringLiteral("Change"); }
    static QString continueTitle() { return QStringLiteral("Continue"); }
    // Where "Change" cannot open a sound settings program.
    static QString noSoundSettings() { return QStringLiteral("Choose the microphone in your desktop's sound settings."); }
};

} // namespace ondrila
