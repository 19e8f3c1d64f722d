#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// The words of the Audio page.
struct AudioSettingsTexts {
    static QString microphoneSection() { return QStringLiteral("Microphone"); }
    static QString microphone() { return QStringLiteral("Microphone"); }
    static QString microphoneDescription()
    {
        return QStringLiteral("Ondrila listens with this one. Automatic follows your computer's sound input.");
    }
    // "Automatic", or "Automatic (<the default input's name>)".
    static QString automatic(const std::optional<QString>& defaultName)
    {
        return defaultName ? QStringLiteral("Automatic (%1)").arg(*defaultName) : QStringLiteral("Automatic");
    }
    static QString notConnected() { return QStringLiteral("Not connected. Using Automatic"); }
    static QString testRow() { return QStringLiteral("Test your microphone"); }
    // The probe's failure while it has one; while it runs "We can hear you." once a voice came
    // through, else "Talk normally for a few seconds."; otherwise "See the bars move as you
    // talk. Nothing is recorded.".
    static QString testDescription(const std::optional<QString>& failure, bool isRunning, bool heardVoice)
    {
        if (failure)
            return *failure;
        if (isRunning)
            return heardVoice ? QStringLiteral("We can hear you.") : QStringLiteral("Talk normally for a few seconds.");
        return QStringLiteral("See the bars move as you talk. Nothing is recorded.");
    }
    // "Stop" while the test runs, else "Test".
    static QString testButton(bool isRunning) { return isRunning ? QStringLiteral("Stop") : QStringLiteral("Test"); }
    static QString soundsSection() { return QStringLiteral("Sounds"); }
    static QString playSounds() { return QStringLiteral("Play sounds"); }
    static QString playSoundsDescription() { return QStringLiteral("A soft sound when Ondrila starts and stops listening."); }
    static QString whileYouSpeakSection() { return QStringLiteral("While you speak"); }
    static QString muteOtherAudio() { return QStringLiteral("Mute other audio"); }
    static QString muteOtherAudioDescription()
    {
        return QStringLiteral("Silences music and videos while you dictate or ask, and turns them back on when you're done.");
    }
};

} // namespace ondrila
