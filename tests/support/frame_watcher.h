#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

namespace ondrila::test {

// Calls back before the window it watches paints a frame.
class FrameWatcher : public QObject {
public:
    FrameWatcher(QWidget& window, std::function<void()> beforeFrame)
        : m_beforeFrame(std::move(beforeFrame))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            m_beforeFrame();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_beforeFrame;
};

} // namespace ondrila::test
