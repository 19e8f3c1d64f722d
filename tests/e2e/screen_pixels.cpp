#include "tests/e2e/screen_pixels.h"

#include "platform/x11/x11_display.h"

#include <QCoreApplication>

#include <X11/Xutil.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

#include "platform/x11/x11_quiet_errors.h" // last: Xlib's macros

namespace ondrila::e2e {
namespace {

// Fewer changed pixels than this is a caret's blink, not a panel.
constexpr int minimumChanged = 64;
// A panel's drawing has edges and content; a fill has one colour.
constexpr std::size_t minimumColours = 3;
// A channel that moved by less than this is the same colour.
constexpr int channelTolerance = 8;

bool differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) > channelTolerance || std::abs(qGreen(a) - qGreen(b)) > channelTolerance
           || std::abs(qBlue(a) - qBlue(b)) > channelTolerance;
}

} // namespace

ScreenPixels::ScreenPixels()
    : m_display(openX11Display({}))
{
}

ScreenPixels::~ScreenPixels()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QImage ScreenPixels::grab() const
{
    if (!m_display)
        return {};
    const Screen* screen = DefaultScreenOfDisplay(m_display);
    return grab(QRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen)));
}

QImage ScreenPixels::grab(const QRect& area) const
{
    if (!m_display || area.isEmpty())
        return {};
    const X11QuietErrors quiet(m_display);
    XImage* image = XGetImage(m_display, DefaultRootWindow(m_display), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage pixels(area.size(), QImage::Format_RGB32);
    // A 24-bit screen sends each pixel as the 32-bit word QImage keeps; copied a line at a time, a
    // read is quick enough to be repeated every few milliseconds.
    const bool sameLayout = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00
                            && image->blue_mask == 0xff && image->byte_order == (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? LSBFirst : MSBFirst);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels.scanLine(y));
        if (sameLayout)
            std::memcpy(line, image->data + std::ptrdiff_t(y) * image->bytes_per_line, std::size_t(area.width()) * 4);
        for (int x = 0; x < area.width(); ++x)
            line[x] = (sameLayout ? line[x] : QRgb(XGetPixel(image, x, y))) | 0xff000000u;
    }
    XDestroyImage(image);
    return pixels;
}

bool ScreenPixels::showsDrawing(const QImage& before, const QImage& now)
{
    if (before.size() != now.size() || now.isNull())
        return false;
    int changed = 0;
    std::set<QRgb> colours;
    for (int y = 0; y < now.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* is = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        for (int x = 0; x < now.width(); ++x) {
            if (!differs(was[x], is[x]))
                continue;
            ++changed;
            if (colours.size() < minimumColours)
                colours.insert(is[x]);
        }
    }
    return changed >= minimumChanged && colours.size() >= minimumColours;
}

std::optional<ScreenPixels::TimePoint> ScreenPixels::waitForDrawing(const QRect& area, const QImage& before,
                                                                     std::chrono::milliseconds timeout) const
{
    const TimePoint deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const QImage now = grab(area);
        // The moment the reply came back: the server showed this by then.
        const TimePoint at = std::chrono::steady_clock::now();
        if (showsDrawing(before, now))
            return at;
        QCoreApplication::processEvents(); // this process's own windows and watches go on meanwhile
        // Each read keeps the X server busy while it copies the area out: read back to back, the
        // reads would hold up the very drawing they wait for.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return std::nullopt;
}

} // namespace ondrila::e2e
