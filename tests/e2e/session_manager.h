#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;
// As <X11/ICE/ICElib.h> has them.
typedef struct _IceListenObj* IceListenObj;
typedef struct _IceConn* IceConn;

namespace ondrila::e2e {

// A small X session manager (XSMP over ICE) in the test process, as GNOME's and Xfce's are to the
// programs of a session: a program started with SESSION_MANAGER set to address() registers with it,
// and die() ends the session as a logout does. It serves its clients from the test's event loop, and
// accepts clients of this machine only, without the ICE cookie.
class SessionManager {
public:
    SessionManager();
    ~SessionManager();
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // Listening; otherwise failure() says why.
    bool isListening() const { return !m_address.isEmpty(); }
    QString failure() const { return m_failure; }
    // The value of SESSION_MANAGER for the programs of the session.
    QByteArray address() const { return m_address; }

    // Waits (spinning the event loop) until a client has registered.
    bool waitForClient(int timeoutMs);
    // Tells every registered client that the session ends ("Die").
    void die();

    struct Client;
    // The client on this connection, for the protocol's callbacks.
    Client* clientOn(IceConn ice) const;

private:
    void accept(int listenIndex);

    QByteArray m_address;
    QString m_failure;
    int m_listenCount = 0;
    IceListenObj* m_listenObjects = nullptr;
    std::vector<std::unique_ptr<QSocketNotifier>> m_listenNotifiers;
    std::vector<std::unique_ptr<Client>> m_clients;
};

} // namespace ondrila::e2e
