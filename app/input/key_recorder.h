#pragma once

#include "core/session/shortcut_set.h"

#include <QObject>

#include <optional>

namespace ondrila {

class AppEnvironment;

// The key a recording received, and what becomes of it.
struct RecordingDecision {
    enum class Kind {
        cancel, // Escape: the shortcut stays
        reject, // not a trigger key; recording goes on
        conflict, // another chord has the key alone; recording goes on
        store, // the key alone becomes the chord's shortcut
    };

    Kind kind = Kind::cancel;
    QString message; // reject and conflict
    std::optional<Shortcut> shortcut; // store

    friend bool operator==(const RecordingDecision&, const RecordingDecision&) = default;
};

// One recording of a shortcut's key: it puts the keyboard tap into recording mode, takes the
// next key through the shortcut probe's callback, and stores it as the chord's shortcut or says
// why not. A recorded key always becomes a shortcut without addition. Main thread only.
class KeyRecorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY isRecordingChanged)

public:
    using Chord = FnGestureRecognizer::Chord;

    static constexpr quint16 escapeKeyCode = 53;

    static RecordingDecision decide(quint16 keyCode, Chord chord, const ShortcutSet& shortcuts);
    // The text why the chord cannot go back to its default shortcut, or none when it can.
    static std::optional<QString> resetConflict(Chord chord, const ShortcutSet& shortcuts);

    using QObject::QObject;

    bool isRecording() const { return m_isRecording; }
    // The last rejection or conflict.
    const std::optional<QString>& message() const { return m_message; }

    // Takes the tap's recording mode and the probe's callback over from any earlier recorder.
    void start(Chord chord, AppEnvironment& env);
    // Gives the keyboard back; the message stays. Nothing when not recording.
    void stop(AppEnvironment& env);
    // A key the probe received while recording.
    void apply(quint16 keyCode, Chord chord, AppEnvironment& env);
    // Stops any recording and gives the chord its default shortcut, unless another chord has it.
    void applyDuringSetup(Chord chord, AppEnvironment& env);

Q_SIGNALS:
    void isRecordingChanged();
    void messageChanged();

private:
    void setRecording(bool recording);
    void setMessage(std::optional<QString> message);
    static void store(Chord chord, const Shortcut& shortcut, AppEnvironment& env);

    bool m_isRecording = false;
    std::optional<QString> m_message;
};

} // namespace ondrila
