#include "core/bridge/voice_bridge_client.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace ondrila {
namespace {

constexpr qint64 kUnixSecondsAt2001 = 978'307'200;
constexpr qint64 kSeqModulus = 1'000'000'000;

bool isFresh(double age)
{
    return age < double(VoiceBridge::heartbeatTimeout.count());
}

// After the delay, opens the host unless the start was answered. Not kept, never cancelled.
QCoro::Task<> openAppLater(QPointer<VoiceBridgeClient> client, SleepFunction sleep, qint64 seq)
{
    co_await sleep(VoiceBridgeClient::openAppDelay, std::stop_token());
    if (client)
        client->openAppIfNeeded(seq);
}

QCoro::Task<> watch(QPointer<VoiceBridgeClient> client, SleepFunction sleep, std::stop_token stop)
{
    while (!stop.stop_requested()) {
        co_await sleep(VoiceBridgeClient::watchdogInterval, stop);
        if (!client || stop.stop_requested())
            co_return;
        const bool alive = client->checkHostAlive();
        if (!alive)
            co_return;
    }
}

} // namespace

VoiceBridgeClient::VoiceBridgeClient(std::shared_ptr<VoiceBridgeStore> store, QString scheme, WallClock now,
                                     SleepFunction sleep, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_scheme(std::move(scheme))
    , m_now(std::move(now))
    , m_sleep(std::move(sleep))
{
    // The registration ends with the client, so the handler never outlives it.
    m_observer = m_store->doorbells().listen(VoiceBridge::stateNotification.toString(),
                                             [this] { handleStateNotification(false); });
}

VoiceBridgeClient::~VoiceBridgeClient()
{
    m_watchdog.cancel();
}

bool VoiceBridgeClient::isActive() const
{
    return m_phase.value == Phase::Case::starting || m_phase.value == Phase::Case::listening
        || m_phase.value == Phase::Case::transcribing;
}

void VoiceBridgeClient::start(VoiceMode mode)
{
    if (isActive())
        return;
    const double unixSeconds = m_now().secondsSince2001 + double(kUnixSecondsAt2001);
    const auto milliseconds = qint64(std::trunc(unixSeconds * 1000));
    setSeq(std::max(milliseconds % kSeqModulus, m_seq + 1));
    setMode(mode);
    setAcked(false);
    setPhase({Phase::Case::starting});
    setPending(std::nullopt, m_pendingSeq);
    send(VoiceCommand::Kind::start);
    openAppLater(this, m_sleep, m_seq);
}

void VoiceBridgeClient::openAppIfNeeded(qint64 seq)
{
    if (seq != m_seq || m_phase.value != Phase::Case::starting || m_acked || !openApp)
        return;
    if (const std::optional<QUrl> url = VoiceBridge::url(m_scheme, m_mode, m_seq))
        openApp(*url);
}

void VoiceBridgeClient::stop()
{
    if (m_phase.value != Phase::Case::starting && m_phase.value != Phase::Case::listening)
        return;
    setPhase({Phase::Case::transcribing});
    send(VoiceCommand::Kind::stop);
    startWatchdog();
}

void VoiceBridgeClient::cancel()
{
    if (!isActive())
        return;
    send(VoiceCommand::Kind::cancel);
    setPhase({Phase::Case::idle});
    setLevel(0);
}

void VoiceBridgeClient::dismissFailure()
{
    if (m_phase.value == Phase::Case::failed)
        setPhase({Phase::Case::idle});
}

void VoiceBridgeClient::send(VoiceCommand::Kind kind)
{
    m_store->send({m_seq, kind, m_mode, m_now()});
}

void VoiceBridgeClient::handleStateNotification(bool adopt)
{
    const std::optional<VoiceState> state = m_store->loadState();
    if (!state)
        return;
    const AuthTime now = m_now();
    const double age = secondsOld(state->heartbeat, now);
    setReadyUntil(state->isReady(now) ? state->readyUntil : std::nullopt);
    const bool hostRuns = state->phase == VoiceState::Phase::listening || state->phase == VoiceState::Phase::transcribing;
    if (adopt && (m_phase.value == Phase::Case::idle || m_phase.value == Phase::Case::failed) && isFresh(age) && hostRuns) {
        setSeq(state->seq);
        setMode(state->mode);
    }
    if (state->seq != m_seq || m_seq == 0) {
        takeOverResult(*state, age);
        return;
    }
    switch (state->phase) {
    case VoiceState::Phase::idle:
    case VoiceState::Phase::ready:
        if (m_phase.value == Phase::Case::listening || m_phase.value == Phase::Case::transcribing) {
            setPhase({Phase::Case::idle});
            setLevel(0);
        }
        break;
    case VoiceState::Phase::starting:
        setAcked(true);
        break;
    case VoiceState::Phase::listening:
        setAcked(true);
        setPhase({Phase::Case::listening});
        setLevel(state->level);
        startWatchdog();
        break;
    case VoiceState::Phase::transcribing:
        setPhase({Phase::Case::transcribing});
        startWatchdog();
        break;
    case VoiceState::Phase::result:
        if (state->result)
            deliverResult(*state->result, m_seq);
        break;
    case VoiceState::Phase::failed:
        if (isActive() || (m_phase.value == Phase::Case::idle && !m_delivered.contains(m_seq))) {
            setPhase(Phase::failed(state->failure.value_or(VoiceFailure::failed)));
            setLevel(0);
        }
        break;
    }
}

void VoiceBridgeClient::takeOverResult(const VoiceState& state, double age)
{
    if (state.phase != VoiceState::Phase::result || state.mode != VoiceMode::dictate || !state.result
        || m_delivered.contains(state.seq) || age >= double(VoiceBridge::resultLifetime.count()))
        return;
    m_pendingMode = VoiceMode::dictate;
    setPending(state.result, state.seq);
}

void VoiceBridgeClient::deliverResult(const VoiceResult& result, qint64 seq)
{
    if (m_delivered.contains(seq))
        return;
    addDelivered(seq);
    setPhase({Phase::Case::idle});
    setLevel(0);
    if (deliver && deliver(result, m_mode))
        return;
    m_pendingMode = m_mode;
    setPending(result, seq);
}

void VoiceBridgeClient::flushPending()
{
    if (!m_pending || !m_pendingSeq || !deliver)
        return;
    // A held result goes out in the mode it came from: an Ask answer is never typed as dictation.
    if (!deliver(*m_pending, m_pendingMode))
        return;
    addDelivered(*m_pendingSeq);
    setPending(std::nullopt, std::nullopt);
}

void VoiceBridgeClient::startWatchdog()
{
    if (m_watchdog.isActive())
        return;
    m_watchdog.start([this](std::stop_token stop) { return watch(this, m_sleep, std::move(stop)); });
}

bool VoiceBridgeClient::checkHostAlive()
{
    if (m_phase.value != Phase::Case::listening && m_phase.value != Phase::Case::transcribing)
        return false;
    if (const std::optional<VoiceState> state = m_store->loadState(); state && isFresh(secondsOld(state->heartbeat, m_now())))
        return true;
    setPhase(Phase::failed(VoiceFailure::appStopped));
    setLevel(0);
    return false;
}

namespace {

template<typename T>
bool replace(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

void VoiceBridgeClient::setPhase(Phase phase)
{
    if (replace(m_phase, phase))
        Q_EMIT phaseChanged();
}

void VoiceBridgeClient::setMode(VoiceMode mode)
{
    if (replace(m_mode, mode))
        Q_EMIT modeChanged();
}

void VoiceBridgeClient::setLevel(float level)
{
    if (replace(m_level, level))
        Q_EMIT levelChanged();
}

void VoiceBridgeClient::setReadyUntil(std::optional<AuthTime> readyUntil)
{
    if (replace(m_readyUntil, readyUntil))
        Q_EMIT readyUntilChanged();
}

void VoiceBridgeClient::setPending(std::optional<VoiceResult> pending, std::optional<qint64> pendingSeq)
{
    if (replace(m_pending, std::move(pending)))
        Q_EMIT pendingChanged();
    if (replace(m_pendingSeq, pendingSeq))
        Q_EMIT pendingSeqChanged();
}

void VoiceBridgeClient::setSeq(qint64 seq)
{
    if (replace(m_seq, seq))
        Q_EMIT seqChanged();
}

void VoiceBridgeClient::setAcked(bool acked)
{
    if (replace(m_acked, acked))
        Q_EMIT ackedChanged();
}

void VoiceBridgeClient::addDelivered(qint64 seq)
{
    if (m_delivered.contains(seq))
        return;
    m_delivered.insert(seq);
    Q_EMIT deliveredChanged();
}

} // namespace ondrila
