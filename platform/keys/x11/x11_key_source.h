#pragma once

#include "platform/keys/key_source.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

class QSemaphore;
class QThread;

namespace ondrila {

class SyntheticKeyLedger;

// Sees every key of an X11 session through XInput2 raw events on the root window, on a thread
// of its own ("com.ondrila.app.hotkeys", OS name "ondrila-hotkeys") with its own connection.
// Keys are swallowed with passive grabs while the handler wants them: a trigger key's grab holds
// the keyboard back until the next key's verdict, which either keeps swallowing or lets the
// press go on to the application. Presses of the program's own synthetic keys are told by the
// ledger. Every key is taken with an active grab of the whole keyboard; while another program
// holds it, the grab is tried again until it holds or every key is no longer wanted.
class X11KeySource final : public KeySource {
public:
    static constexpr std::chrono::milliseconds startTimeout {2000};
    static constexpr std::chrono::milliseconds keyboardRetryInterval {20};

    // An empty display name means $DISPLAY.
    explicit X11KeySource(SyntheticKeyLedger& ledger, QByteArray displayName = {});
    ~X11KeySource() override;

    // An X server that is not a Wayland compositor's: under Wayland only the keys typed into X
    // clients would be seen. The first answer from the server holds for the life of the source.
    bool isAvailable() const override;
    bool start(KeyEventHandler& handler) override;
    bool isRunning() const override;
    void updateGrabs() override;
    // Ends the thread, waiting up to startTimeout for it: as the program ends. A thread still
    // opening its display is left to the end of the process: false then.
    bool stop();

private:
    class Session;

    void run(KeyEventHandler& handler, QSemaphore& ready);
    void wake();
    bool stopThread();

    SyntheticKeyLedger& m_ledger;
    const QByteArray m_displayName;
    const int m_wakeFd;
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_running {false};
    std::atomic<bool> m_grabsChanged {false};
    std::unique_ptr<QThread> m_thread;
    mutable std::mutex m_availableMutex;
    mutable std::optional<bool> m_available;
};

} // namespace ondrila
