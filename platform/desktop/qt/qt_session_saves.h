#pragma once

#include "platform/desktop/session_saves.h"

namespace ondrila {

// The session manager's saves through Qt (XSMP's SaveYourself on X11): each asks the manager
// never to restart the program, which the desktop's autostart entry starts, and Qt tells the
// manager the save is done once saveRequested() has been handled.
class QtSessionSaves final : public SessionSaves {
    Q_OBJECT

public:
    explicit QtSessionSaves(QObject* parent = nullptr);
};

} // namespace ondrila
