#include "platform/keys/x11/x11_keyboard_layouts.h"

#include "platform/keys/xkb_layout_languages.h"

#include "platform/x11/x11_display.h"

#include <X11/Xatom.h>

#include <memory>

namespace ondrila {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { closeX11Display(display); }
};

// The property holds NUL-separated texts: rules, model, layouts, variants, options.
QString layoutField(const char* data, unsigned long length)
{
    const QList<QByteArray> fields = QByteArray(data, qsizetype(length)).split('\0');
    return fields.size() > 2 ? QString::fromLatin1(fields.at(2)) : QString();
}

} // namespace

X11KeyboardLayouts::X11KeyboardLayouts(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

QStringList X11KeyboardLayouts::languages() const
{
    std::unique_ptr<Display, DisplayCloser> display(
        openX11Display(m_displayName));
    if (!display)
        return {};
    const Atom property = XInternAtom(display.get(), "_XKB_RULES_NAMES", True);
    if (property == None)
        return {};

    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display.get(), DefaultRootWindow(display.get()), property,
                                          0, 1024, False, XA_STRING, &type, &format, &count,
                                          &remaining, &data);
    if (status != Success || !data)
        return {};
    const QString layouts =
        type == XA_STRING && format == 8 ? layoutField(reinterpret_cast<const char*>(data), count) : QString();
    XFree(data);
    return languagesOfXkbLayouts(layouts);
}

} // namespace ondrila
