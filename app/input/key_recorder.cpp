#include "app/input/key_recorder.h"

#include "app/input/hotkey_monitor.h"
#include "app/input/shortcut_probe.h"
#include "app/input/shortcut_recorder_texts.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"

#include <QPointer>

namespace ondrila {

RecordingDecision KeyRecorder::decide(quint16 keyCode, Chord chord, const ShortcutSet& shortcuts)
{
    using Kind = RecordingDecision::Kind;
    if (keyCode == escapeKeyCode)
        return {Kind::cancel, {}, {}};
    const std::optional<TriggerKey> key = TriggerKey::fromKeyCode(keyCode);
    if (!key)
        return {Kind::reject, TriggerKey::rejectionMessage(), {}};
    const Shortcut candidate {*key, std::nullopt};
    if (const std::optional<Chord> owner = shortcuts.conflictingChord(*key, std::nullopt, chord))
        return {Kind::conflict, ShortcutRecorderTexts::recordedConflict(candidate, *owner), {}};
    return {Kind::store, {}, candidate};
}

std::optional<QString> KeyRecorder::resetConflict(Chord chord, const ShortcutSet& shortcuts)
{
    const Shortcut fallback = ShortcutSet::defaultShortcut(chord);
    if (const std::optional<Chord> owner = shortcuts.conflictingChord(fallback.key, fallback.with, chord))
        return ShortcutRecorderTexts::resetConflict(fallback, *owner);
    return std::nullopt;
}

void KeyRecorder::start(Chord chord, AppEnvironment& env)
{
    setMessage(std::nullopt);
    setRecording(true);
    env.shortcutProbe().setOnRecorded(
        [self = QPointer<KeyRecorder>(this), environment = QPointer<AppEnvironment>(&env), chord](quint16 keyCode) {
            if (self && environment)
                self->apply(keyCode, chord, *environment);
        });
    env.hotkeys().setRecording(true);
}

void KeyRecorder::stop(AppEnvironment& env)
{
    if (!m_isRecording)
        return;
    setRecording(false);
    env.hotkeys().setRecording(false);
    env.shortcutProbe().setOnRecorded({});
}

void KeyRecorder::apply(quint16 keyCode, Chord chord, AppEnvironment& env)
{
    const RecordingDecision decision = decide(keyCode, chord, env.settings().shortcuts());
    switch (decision.kind) {
    case RecordingDecision::Kind::cancel:
        stop(env);
        return;
    case RecordingDecision::Kind::reject:
    case RecordingDecision::Kind::conflict:
        setMessage(decision.message);
        return;
    case RecordingDecision::Kind::store:
        stop(env);
        setMessage(std::nullopt);
        store(chord, *decision.shortcut, env);
        return;
    }
}

void KeyRecorder::applyDuringSetup(Chord chord, AppEnvironment& env)
{
    stop(env);
    if (const std::optional<QString> conflict = resetConflict(chord, env.settings().shortcuts())) {
        setMessage(conflict);
        return;
    }
    setMessage(std::nullopt);
    store(chord, ShortcutSet::defaultShortcut(chord), env);
}

void KeyRecorder::store(Chord chord, const Shortcut& shortcut, AppEnvironment& env)
{
    ShortcutSet shortcuts = env.settings().shortcuts();
    shortcuts[chord] = shortcut;
    env.settings().setShortcuts(shortcuts);
    env.applyShortcuts();
}

void KeyRecorder::setRecording(bool recording)
{
    if (m_isRecording == recording)
        return;
    m_isRecording = recording;
    Q_EMIT isRecordingChanged();
}

void KeyRecorder::setMessage(std::optional<QString> message)
{
    if (m_message == message)
        return;
    m_message = std::move(message);
    Q_EMIT messageChanged();
}

} // namespace ondrila
