#pragma once

#include "core/session/session_machine.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace ondrila {

class AppEnvironment;

// Makes a page own the shortcuts while it is shown: the shortcut probe counts one more capturing
// view, so the session engine ignores the keys and a press only reaches the probe. On show the
// completed presses are forgotten and a press left half-done, or a session still listening, is
// cancelled; while shown, a change of the shortcuts forgets the presses again. Hiding the page
// (the window going to the tray included) or destroying it gives the capture back, once.
class CapturesShortcuts : public QObject {
    Q_OBJECT

public:
    // Whether a session in this state is cancelled when a capturing page shows: a trigger held
    // but not yet classified, or a recording whose HUD would be gone while every key is ignored.
    static bool cancelsOnShow(const SessionMachine::State& state);

    CapturesShortcuts(QWidget& page, AppEnvironment& environment);
    ~CapturesShortcuts() override;

    bool isCapturing() const { return m_capturing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void end();

    QPointer<AppEnvironment> m_environment;
    bool m_capturing = false;
};

} // namespace ondrila
