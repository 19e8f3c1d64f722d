#pragma once

#include "app/input/key_recorder.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace ondrila {

class KeyCombo;
class OndrilaButton;
class TextLabel;

// The control that changes one chord's shortcut: its keys with "Change" and, away from the
// default, "Reset"; while recording "Press a key…" (or "Waiting for the keyboard…" while another
// program holds it) with "Cancel". Under it the recorder's message in amber, and what else the
// desktop may do with the key. Hiding or destroying the control ends its recording, so the
// keyboard is never left taken.
class ShortcutRecorder : public QWidget {
    Q_OBJECT

public:
    using Chord = FnGestureRecognizer::Chord;

    static constexpr int spacing = 4; // between the rows
    static constexpr int rowSpacing = 8; // within the first row

    ShortcutRecorder(Chord action, AppEnvironment& env, QWidget* parent = nullptr);
    ~ShortcutRecorder() override;

    KeyRecorder& recorder() { return m_recorder; }

    KeyCombo* keys() const { return m_keys; }
    TextLabel* prompt() const { return m_prompt; }
    OndrilaButton* changeButton() const { return m_change; }
    OndrilaButton* cancelButton() const { return m_cancel; }
    OndrilaButton* resetButton() const { return m_reset; }
    QLabel* messageLabel() const { return m_message; }
    TextLabel* caveatLabel() const { return m_caveat; }

protected:
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void stopRecording();

    const Chord m_action;
    QPointer<AppEnvironment> m_env;
    KeyRecorder m_recorder;
    KeyCombo* m_keys;
    TextLabel* m_prompt;
    OndrilaButton* m_change;
    OndrilaButton* m_cancel;
    OndrilaButton* m_reset;
    QLabel* m_message;
    TextLabel* m_caveat;
};

} // namespace ondrila
