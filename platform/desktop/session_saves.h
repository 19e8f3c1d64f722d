#pragma once

#include <QObject>

namespace ondrila {

// The desktop's session manager saving the session: a checkpoint while the user works, or the
// first phase of a logout, which may still be cancelled. Neither ends the program; the session's
// end comes as a quit.
class SessionSaves : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // The program lands what it has not stored yet, at once: the manager waits for it.
    void saveRequested();
};

} // namespace ondrila
