#pragma once

#include <QObject>
#include <QString>

namespace ondrila {

// The system asking the program to end: a termination signal. (The session manager's end, its
// "Die", reaches the application as a Quit event.)
class SystemQuitRequests : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // `reason` names the request ("SIGTERM" …), for the log.
    void quitRequested(const QString& reason);
};

} // namespace ondrila
