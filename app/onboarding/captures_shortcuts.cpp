#include "app/onboarding/captures_shortcuts.h"

#include "app/input/shortcut_probe.h"
#include "app/session/session_coordinator.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"

#include <QEvent>
#include <QWidget>

namespace ondrila {

bool CapturesShortcuts::cancelsOnShow(const SessionMachine::State& state)
{
    using Case = SessionMachine::State::Case;
    return state.kind == Case::pressed || state.kind == Case::recording;
}

CapturesShortcuts::CapturesShortcuts(QWidget& page, AppEnvironment& environment)
    : QObject(&page)
    , m_environment(&environment)
{
    page.installEventFilter(this);
    connect(&environment.settings(), &AppSettings::shortcutsChanged, this, [this] {
        if (m_capturing && m_environment)
            m_environment->shortcutProbe().setPressed({});
    });
    if (page.isVisible())
        begin();
}

CapturesShortcuts::~CapturesShortcuts()
{
    end();
}

bool CapturesShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show)
        begin();
    else if (event->type() == QEvent::Hide)
        end();
    return QObject::eventFilter(watched, event);
}

void CapturesShortcuts::begin()
{
    if (m_capturing || !m_environment)
        return;
    m_capturing = true;
    ShortcutProbe& probe = m_environment->shortcutProbe();
    probe.setPressed({});
    probe.setCaptures(probe.captures() + 1);
    SessionCoordinator& coordinator = m_environment->coordinator();
    if (cancelsOnShow(coordinator.machine().state))
        coordinator.send(SessionMachine::Event::escape()); // runs on by itself; nothing to wait for
}

void CapturesShortcuts::end()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    if (m_environment)
        m_environment->shortcutProbe().releaseCapture();
}

} // namespace ondrila
