#pragma once

#include <QProcess>

namespace ondrila::test {

// A compositing manager (xcompmgr) on the tests' display while this lives: under one, toolkits
// draw windows with transparent parts, client-side shadows among them.
class Compositor {
public:
    Compositor();
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Whether it has taken the display's compositing selection.
    bool runs() const { return m_runs; }

private:
    QProcess m_process;
    bool m_runs = false;
};

} // namespace ondrila::test
