#pragma once

#include <QObject>

namespace ondrila {

// Tells when the service behind the secure store has come onto the desktop, or another one took
// its place, so that what could not be read before is read again.
class SecureStoreWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void appeared();
};

} // namespace ondrila
