#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSocketNotifier;
// As <X11/ICE/ICElib.h> and <X11/SM/SMlib.h> have them.
typedef struct _IceListenObj* IceListenObj;
typedef struct _IceConn* IceConn;
typedef struct _SmsConn* SmsConn;

namespace ondrila::e2e {

// A small X session manager (XSMP over ICE) in the test process, as GNOME's and Xfce's are to the
// programs of a session: a program started with SESSION_MANAGER set to address() registers with it,
// and is asked at once for a local save of its state, as a manager does with every new client;
// save() saves the session, as a checkpoint or as a logout's first phase, which cancelShutdown()
// calls off, and die() ends the session as a logout does. It serves its clients from the test's
// event loop, and accepts clients of this machine only, without the ICE cookie.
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

    // Waits (spinning the event loop) until a client has registered and said that the save asked
    // of it then is done; false when it has not within the time, or said that save failed.
    bool waitForClient(int timeoutMs);
    // What a save asks for: the data the user works on kept (global: Qt's commitDataRequest), or
    // the state the program would restart in (local: Qt's saveStateRequest).
    enum class SaveType { global, local };
    // Asks every registered client to save ("SaveYourself"), with the session going on (a
    // checkpoint, then "SaveComplete") or ending (a logout), and waits until each has said it is
    // done; false when one has not within the time, or said it failed.
    bool save(SaveType type, bool shutdown, int timeoutMs);
    // Tells every registered client that the logout is off ("ShutdownCancelled").
    void cancelShutdown();
    // Tells every registered client that the session ends ("Die").
    void die();
    // The restart style hint (SmRestartNever …) the first registered client set during the last
    // save asked of it; none when it set none then.
    std::optional<int> restartHint() const;

    struct Client;
    // The client on this connection, for the protocol's callbacks.
    Client* clientOn(IceConn ice) const;

private:
    void accept(int listenIndex);
    // The clients that have registered and are still connected.
    std::vector<Client*> registeredClients() const;
    // Sends every registered client a message without arguments (Die, SaveComplete …).
    void tellEach(void (*message)(SmsConn));
    // Waits until none of `clients` is saving and, unless the session ends, tells each that the
    // save is complete; false when one has not finished within the time, or said its save failed.
    bool finishSaves(const std::vector<Client*>& clients, bool shutdown, int timeoutMs);

    QByteArray m_address;
    QString m_failure;
    int m_listenCount = 0;
    IceListenObj* m_listenObjects = nullptr;
    std::vector<std::unique_ptr<QSocketNotifier>> m_listenNotifiers;
    std::vector<std::unique_ptr<Client>> m_clients;
};

} // namespace ondrila::e2e
