#pragma once

#include <QTcpServer>

namespace ondrila {

// A TCP listener that hands on only connections from processes of the user this process runs as,
// told by the kernel's socket table. Any other, and any whose user cannot be told, is answered 403,
// said in the log and closed.
class OwnUserListener : public QTcpServer {
public:
    explicit OwnUserListener(QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    uint m_uid;
};

} // namespace ondrila
