#pragma once

#include <QObject>

namespace ondrila {

// The computer going to sleep and waking up.
class SleepWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void willSleep();
    void didWake();
};

} // namespace ondrila
