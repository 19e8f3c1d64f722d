#pragma once

#include <QObject>
#include <QStringList>

namespace ondrila {

// One running program per user: the first process claims the instance; a later one hands its
// messages to it and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // True when this process is now the running instance; false when another one runs (or the
    // instance cannot be claimed safely).
    virtual bool claim() = 0;
    // Hands the messages, in order, to the running instance; true once it has taken them.
    virtual bool send(const QStringList& messages) = 0;

Q_SIGNALS:
    // Messages another process sent, in the order it sent them.
    void messagesReceived(const QStringList& messages);
};

} // namespace ondrila
