#include "tests/e2e/session_manager.h"

#include "tests/support/spin_until.h"

#include <QSocketNotifier>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <algorithm>
#include <cstdlib>

namespace ondrila::e2e {

struct SessionManager::Client {
    IceConn ice = nullptr;
    SmsConn sms = nullptr;
    bool registered = false;
    std::unique_ptr<QSocketNotifier> notifier;
    bool saving = false; // from SaveYourself to the client's SaveYourselfDone
    bool saved = false;  // what its last SaveYourselfDone said
    std::optional<int> restartHint; // set during the last save asked of it

    void close()
    {
        notifier->setEnabled(false);
        if (sms)
            SmsCleanUp(std::exchange(sms, nullptr));
        if (ice) {
            IceSetShutdownNegotiation(ice, False);
            IceCloseConnection(std::exchange(ice, nullptr));
        }
    }
};

namespace {

// The session manager whose clients the callbacks serve; one at a time in a test process.
SessionManager* current = nullptr;

// A client gone mid-message is closed by the caller of IceProcessMessages; the default handler
// would end the test process.
void ignoreIOError(IceConn) {}

// The library frees the name.
Bool acceptLocal(char* hostName)
{
    const QByteArray host(hostName);
    return host.startsWith("local/") || host.startsWith("unix/");
}

Status registerClient(SmsConn sms, SmPointer data, char* previousId)
{
    std::free(previousId);
    char* generated = SmsGenerateClientID(sms);
    QByteArray id = generated ? QByteArray(generated) : QByteArray("1ondrila-e2e-client");
    std::free(generated);
    SmsRegisterClientReply(sms, id.data());
    auto* client = static_cast<SessionManager::Client*>(data);
    client->registered = true;
    // A new client's first save: its state, with nothing else asked of it.
    client->saving = true;
    client->restartHint.reset();
    SmsSaveYourself(sms, SmSaveLocal, False, SmInteractStyleNone, False);
    IceFlush(SmsGetIceConnection(sms));
    return 1;
}

void closeConnection(SmsConn sms, SmPointer data, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    auto* client = static_cast<SessionManager::Client*>(data);
    if (client->sms == sms)
        SmsCleanUp(std::exchange(client->sms, nullptr));
}

void setProperties(SmsConn, SmPointer data, int count, SmProp** properties)
{
    auto* client = static_cast<SessionManager::Client*>(data);
    for (int i = 0; i < count; ++i) {
        const SmProp* property = properties[i];
        if (QByteArray(property->name) == SmRestartStyleHint && property->num_vals == 1
            && property->vals[0].length >= 1)
            client->restartHint = *static_cast<const unsigned char*>(property->vals[0].value);
        SmFreeProperty(properties[i]);
    }
    std::free(properties);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn sms, SmPointer) { SmsReturnProperties(sms, 0, nullptr); }
void interactRequest(SmsConn sms, SmPointer, int) { SmsInteract(sms); }
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn sms, SmPointer) { SmsSaveYourselfPhase2(sms); }
void saveYourselfDone(SmsConn, SmPointer data, Bool success)
{
    auto* client = static_cast<SessionManager::Client*>(data);
    client->saving = false;
    client->saved = success;
}

Status newClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**);

} // namespace

SessionManager::SessionManager()
{
    current = this;
    IceSetIOErrorHandler(ignoreIOError);
    char error[256] = {};
    if (!SmsInitialize("Ondrila tests", "1.0", newClient, nullptr, acceptLocal, sizeof error, error)) {
        m_failure = QStringLiteral("the session manager's protocol: ") + QString::fromLocal8Bit(error);
        return;
    }
    if (!IceListenForConnections(&m_listenCount, &m_listenObjects, sizeof error, error)) {
        m_failure = QStringLiteral("no ICE listener: ") + QString::fromLocal8Bit(error);
        return;
    }
    // Only the transports of this machine go into the address.
    std::vector<IceListenObj> local;
    for (int i = 0; i < m_listenCount; ++i) {
        char* transport = IceGetListenConnectionString(m_listenObjects[i]);
        const QByteArray name(transport);
        std::free(transport);
        if (!name.startsWith("local/") && !name.startsWith("unix/"))
            continue;
        IceSetHostBasedAuthProc(m_listenObjects[i], acceptLocal);
        local.push_back(m_listenObjects[i]);
        auto notifier = std::make_unique<QSocketNotifier>(IceGetListenConnectionNumber(m_listenObjects[i]),
                                                          QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [this, i] { accept(i); });
        m_listenNotifiers.push_back(std::move(notifier));
    }
    if (local.empty()) {
        m_failure = QStringLiteral("no local ICE transport");
        return;
    }
    char* address = IceComposeNetworkIdList(int(local.size()), local.data());
    m_address = address;
    std::free(address);
}

SessionManager::~SessionManager()
{
    for (const std::unique_ptr<Client>& client : m_clients)
        client->close();
    m_listenNotifiers.clear();
    if (m_listenObjects)
        IceFreeListenObjs(m_listenCount, m_listenObjects);
    current = nullptr;
}

void SessionManager::accept(int listenIndex)
{
    IceAcceptStatus status;
    IceConn ice = IceAcceptConnection(m_listenObjects[listenIndex], &status);
    if (!ice)
        return;
    auto client = std::make_unique<Client>();
    client->ice = ice;
    client->notifier = std::make_unique<QSocketNotifier>(IceConnectionNumber(ice), QSocketNotifier::Read);
    Client* served = client.get();
    QObject::connect(served->notifier.get(), &QSocketNotifier::activated, [served] {
        const IceProcessMessagesStatus result = IceProcessMessages(served->ice, nullptr, nullptr);
        if (result == IceProcessMessagesIOError || result == IceProcessMessagesConnectionClosed)
            served->close();
    });
    m_clients.push_back(std::move(client));
}

SessionManager::Client* SessionManager::clientOn(IceConn ice) const
{
    for (const std::unique_ptr<Client>& client : m_clients) {
        if (client->ice == ice)
            return client.get();
    }
    return nullptr;
}

std::vector<SessionManager::Client*> SessionManager::registeredClients() const
{
    std::vector<Client*> clients;
    for (const std::unique_ptr<Client>& client : m_clients) {
        if (client->registered && client->sms)
            clients.push_back(client.get());
    }
    return clients;
}

void SessionManager::tellEach(void (*message)(SmsConn))
{
    for (Client* client : registeredClients()) {
        message(client->sms);
        IceFlush(client->ice);
    }
}

bool SessionManager::waitForClient(int timeoutMs)
{
    if (!test::spinUntil([&] { return !registeredClients().empty(); }, timeoutMs))
        return false;
    return finishSaves(registeredClients(), false, timeoutMs);
}

bool SessionManager::save(SaveType type, bool shutdown, int timeoutMs)
{
    const std::vector<Client*> clients = registeredClients();
    for (Client* client : clients) {
        client->saving = true;
        client->saved = false;
        client->restartHint.reset();
        SmsSaveYourself(client->sms, type == SaveType::global ? SmSaveGlobal : SmSaveLocal, shutdown,
                        shutdown ? SmInteractStyleAny : SmInteractStyleNone, False);
        IceFlush(client->ice);
    }
    return finishSaves(clients, shutdown, timeoutMs);
}

bool SessionManager::finishSaves(const std::vector<Client*>& clients, bool shutdown, int timeoutMs)
{
    const bool done = test::spinUntil(
        [&] { return std::none_of(clients.begin(), clients.end(), [](const Client* client) { return client->saving; }); },
        timeoutMs);
    if (!done)
        return false;
    if (!shutdown)
        tellEach(SmsSaveComplete);
    return std::all_of(clients.begin(), clients.end(), [](const Client* client) { return client->saved; });
}

void SessionManager::cancelShutdown()
{
    tellEach(SmsShutdownCancelled);
}

void SessionManager::die()
{
    tellEach(SmsDie);
}

std::optional<int> SessionManager::restartHint() const
{
    const std::vector<Client*> clients = registeredClients();
    return clients.empty() ? std::nullopt : clients.front()->restartHint;
}

namespace {

Status newClient(SmsConn sms, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    SessionManager::Client* client = current ? current->clientOn(SmsGetIceConnection(sms)) : nullptr;
    if (!client)
        return 0;
    client->sms = sms;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
        | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
        | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
        | SmsGetPropertiesProcMask;
    *callbacks = {};
    callbacks->register_client = {registerClient, client};
    callbacks->interact_request = {interactRequest, client};
    callbacks->interact_done = {interactDone, client};
    callbacks->save_yourself_request = {saveYourselfRequest, client};
    callbacks->save_yourself_phase2_request = {saveYourselfPhase2Request, client};
    callbacks->save_yourself_done = {saveYourselfDone, client};
    callbacks->close_connection = {closeConnection, client};
    callbacks->set_properties = {setProperties, client};
    callbacks->delete_properties = {deleteProperties, client};
    callbacks->get_properties = {getProperties, client};
    return 1;
}

} // namespace

} // namespace ondrila::e2e
