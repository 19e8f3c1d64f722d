#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

namespace ondrila {

// Whether the desktop's accessibility bus is on, which other applications need before they
// expose their text to the program. Nothing here waits for the bus: the state is its last answer.
class AccessibilityStatus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The last answer; false before the first one and when the bus cannot be asked.
    virtual bool isEnabled() const = 0;
    // Asks again without waiting; `changed` follows when the answer differs.
    virtual void update() = 0;
    // Turns it on. Resumes with whether it is on.
    virtual QCoro::Task<bool> enable() = 0;

Q_SIGNALS:
    void changed();
};

} // namespace ondrila
