#pragma once

#include "platform/desktop/single_instance.h"

namespace ondrila {

class FakeSingleInstance : public SingleInstance {
public:
    bool claims = true;
    bool sendSucceeds = true;
    QList<QStringList> sent;

    bool claim() override { return claims; }
    bool send(const QStringList& messages) override
    {
        sent.append(messages);
        return sendSucceeds;
    }
    // Another process sends these.
    void receive(const QStringList& messages) { Q_EMIT messagesReceived(messages); }
};

} // namespace ondrila
