#include "app/shell/first_paint_report.h"

#include "app/shell/app_environment.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace ondrila {

namespace {

// Waits for the window's first paint after the open request; reports once the frame is out.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget& window)
        : QObject(&window)
    {
    }

    void start()
    {
        if (m_clock.isValid())
            return;
        m_clock.start();
        parent()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Posted: runs once this paint has been drawn and put on screen.
            QTimer::singleShot(0, this, [this] {
                std::printf("window %lld ms\n", static_cast<long long>(m_clock.elapsed()));
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
};

} // namespace

void reportFirstPaint(QWidget& window, AppEnvironment& environment)
{
    auto* watch = new FirstPaintWatch(window);
    environment.openMainWindow = [open = environment.openMainWindow, watch] {
        watch->start();
        open();
    };
}

} // namespace ondrila
