#include "platform/x11/x11_display.h"

#include <QThread>

#include <cerrno>

namespace ondrila {

Display* openX11Display(const QByteArray& name)
{
    for (int attempt = 0;; ++attempt) {
        errno = 0;
        if (Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData()))
            return display;
        if (errno != EAGAIN || attempt == 4)
            return nullptr;
        QThread::msleep(20);
    }
}

} // namespace ondrila
