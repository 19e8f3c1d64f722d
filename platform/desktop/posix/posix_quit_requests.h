#pragma once

#include "platform/desktop/system_quit_requests.h"

class QSocketNotifier;

namespace ondrila {

// SIGTERM, SIGHUP and SIGINT through a self-pipe read on the main loop. One per process: the
// signal handlers write to the pipe of the instance that installed them last.
class PosixQuitRequests final : public SystemQuitRequests {
    Q_OBJECT

public:
    explicit PosixQuitRequests(QObject* parent = nullptr);
    ~PosixQuitRequests() override;

private:
    void readSignal();

    int m_pipe[2] = {-1, -1};
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace ondrila
