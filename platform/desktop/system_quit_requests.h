#pragma once

#include <QObject>
#include <QString>

namespace ondrila {

// The system asking the program to end: a termination signal or the session manager's log-out.
class SystemQuitRequests : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // `reason` names the request ("SIGTERM", "log-out" …), for the log.
    void quitRequested(const QString& reason);
};

} // namespace ondrila
