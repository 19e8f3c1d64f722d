#pragma once

#include "core/async/job.h"
#include "core/async/sleep.h"
#include "core/bridge/voice_bridge_store.h"

#include <QObject>
#include <QSet>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace ondrila {

// The side of the bridge in another process: asks the host to start, stop or cancel a session,
// follows its states, opens the host by URL when a start goes unanswered, notices a host that
// stopped answering and hands each result to its owner once. Every setter announces its change
// only when the value differs. All of it runs on the main thread; its tasks hold it weakly.
class VoiceBridgeClient : public QObject {
    Q_OBJECT

public:
    struct Phase {
        enum class Case { failed, idle, starting, listening, transcribing };

        Case value = Case::idle;
        VoiceFailure failure = VoiceFailure::failed; // only for failed

        static Phase failed(VoiceFailure failure) { return {Case::failed, failure}; }
        friend bool operator==(const Phase& a, const Phase& b)
        {
            return a.value == b.value && (a.value != Case::failed || a.failure == b.failure);
        }
    };

    static constexpr std::chrono::milliseconds openAppDelay {300};
    static constexpr std::chrono::milliseconds watchdogInterval {1000};

    VoiceBridgeClient(std::shared_ptr<VoiceBridgeStore> store, QString scheme, WallClock now = &AuthTime::now,
                      SleepFunction sleep = &sleepFor, QObject* parent = nullptr);
    ~VoiceBridgeClient() override;

    // The owner's consumer of a result, given the mode it came from; true when it took the result.
    // While unset, results are held.
    std::function<bool(const VoiceResult&, VoiceMode)> deliver;
    // Opens a URL through the system; while unset the host is never opened.
    std::function<void(const QUrl&)> openApp;

    Phase phase() const { return m_phase; }
    VoiceMode mode() const { return m_mode; }
    float level() const { return m_level; }
    // The host's readyUntil while its state is ready.
    std::optional<AuthTime> readyUntil() const { return m_readyUntil; }
    // A result held for later delivery, with its session.
    const std::optional<VoiceResult>& pending() const { return m_pending; }
    std::optional<qint64> pendingSeq() const { return m_pendingSeq; }
    qint64 seq() const { return m_seq; }
    bool acked() const { return m_acked; }
    // The sessions whose results were delivered or held.
    const QSet<qint64>& delivered() const { return m_delivered; }
    bool isActive() const;

    void start(VoiceMode mode);
    void stop();
    void cancel();
    void dismissFailure();
    // Joins a session the host is running.
    void refresh() { handleStateNotification(true); }
    // Offers the held result to `deliver` again, with the mode it came from.
    void flushPending();

    void handleStateNotification(bool adopt);
    void openAppIfNeeded(qint64 seq);
    // While listening or transcribing: whether the host's heartbeat is fresh; when it is not, the
    // session fails with appStopped.
    bool checkHostAlive();

Q_SIGNALS:
    void phaseChanged();
    void modeChanged();
    void levelChanged();
    void readyUntilChanged();
    void pendingChanged();
    void seqChanged();
    void ackedChanged();
    void pendingSeqChanged();
    void deliveredChanged();

private:
    void send(VoiceCommand::Kind kind);
    void deliverResult(const VoiceResult& result, qint64 seq);
    void takeOverResult(const VoiceState& state, double age);
    void hold(const VoiceResult& result, qint64 seq, VoiceMode mode);
    void startWatchdog();

    void setPhase(Phase phase);
    void setMode(VoiceMode mode);
    void setLevel(float level);
    void setReadyUntil(std::optional<AuthTime> readyUntil);
    void setPending(std::optional<VoiceResult> pending, std::optional<qint64> pendingSeq);
    void setSeq(qint64 seq);
    void setAcked(bool acked);
    void addDelivered(qint64 seq);

    std::shared_ptr<VoiceBridgeStore> m_store;
    QString m_scheme;
    WallClock m_now;
    SleepFunction m_sleep;

    Phase m_phase;
    VoiceMode m_mode = VoiceMode::dictate;
    float m_level = 0;
    std::optional<AuthTime> m_readyUntil;
    std::optional<VoiceResult> m_pending;
    std::optional<qint64> m_pendingSeq;
    VoiceMode m_pendingMode = VoiceMode::dictate;
    qint64 m_seq = 0;
    bool m_acked = false;
    QSet<qint64> m_delivered;
    std::unique_ptr<BridgeDoorbell> m_observer;
    Job<> m_watchdog;
};

} // namespace ondrila
