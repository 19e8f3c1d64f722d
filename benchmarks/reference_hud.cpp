// The least an X client does to show a panel on a key: a window of a given place and shape, mapped
// when its key (F12, grabbed on the root window) is released and drawn from an image made in
// advance as soon as the server exposes it; the next release unmaps it. Plain Xlib, no toolkit.
// Prints "ready" once the key is grabbed and "key <ns>" (steady clock) as each release arrives.
// Usage: ondrila-reference-hud x y width height [--shape x,y,w,h ...] [--draw-after ms]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

long long steadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Options {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::vector<XRectangle> shape;
    int drawAfterMs = 0;
};

bool parse(int argc, char** argv, Options& options)
{
    if (argc < 5)
        return false;
    options.x = std::atoi(argv[1]);
    options.y = std::atoi(argv[2]);
    options.width = std::atoi(argv[3]);
    options.height = std::atoi(argv[4]);
    for (int i = 5; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--draw-after") == 0) {
            options.drawAfterMs = std::atoi(argv[i + 1]);
            continue;
        }
        int x = 0, y = 0, w = 0, h = 0;
        if (std::strcmp(argv[i], "--shape") != 0 || std::sscanf(argv[i + 1], "%d,%d,%d,%d", &x, &y, &w, &h) != 4)
            return false;
        options.shape.push_back({short(x), short(y), (unsigned short)w, (unsigned short)h});
    }
    return options.width > 0 && options.height > 0;
}

// A dark capsule-coloured gradient, a colour a line, opaque: what the panel's frame would send.
XImage* makeImage(Display* display, Visual* visual, int depth, int width, int height)
{
    auto* data = static_cast<char*>(std::malloc(std::size_t(width) * std::size_t(height) * 4));
    XImage* image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, data, unsigned(width), unsigned(height), 32, 0);
    for (int y = 0; y < height; ++y) {
        const unsigned long level = 40 + (160UL * unsigned(y)) / unsigned(height);
        for (int x = 0; x < width; ++x)
            XPutPixel(image, x, y, 0xff000000UL | (level << 16) | (level << 8) | (level + 20));
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s x y width height [--shape x,y,w,h ...] [--draw-after ms]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);

    // A 32-bit visual where there is one, as translucent panels have; no background, so the map
    // shows nothing until the image is drawn.
    XVisualInfo info;
    const bool argb = XMatchVisualInfo(display, screen, 32, TrueColor, &info) != 0;
    Visual* visual = argb ? info.visual : DefaultVisual(display, screen);
    const int depth = argb ? 32 : DefaultDepth(display, screen);
    XSetWindowAttributes attributes {};
    attributes.override_redirect = True;
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = XCreateColormap(display, root, visual, AllocNone);
    attributes.event_mask = ExposureMask;
    const Window window = XCreateWindow(display, root, options.x, options.y, unsigned(options.width),
                                        unsigned(options.height), 0, depth, InputOutput, visual,
                                        CWOverrideRedirect | CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask,
                                        &attributes);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    if (!options.shape.empty())
        XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, options.shape.data(), int(options.shape.size()),
                                ShapeSet, Unsorted);
    XImage* image = makeImage(display, visual, depth, options.width, options.height);
    const GC gc = XCreateGC(display, window, 0, nullptr);

    const KeyCode key = XKeysymToKeycode(display, XK_F12);
    XGrabKey(display, key, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);

    bool mapped = false;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyRelease && event.xkey.keycode == key) {
            std::printf("key %lld\n", steadyNanoseconds());
            std::fflush(stdout);
            mapped = !mapped;
            if (mapped)
                XMapRaised(display, window);
            else
                XUnmapWindow(display, window);
            XFlush(display);
        } else if (event.type == Expose && event.xexpose.count == 0) {
            if (options.drawAfterMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(options.drawAfterMs));
            XPutImage(display, window, gc, image, 0, 0, 0, 0, unsigned(options.width), unsigned(options.height));
            XFlush(display);
        }
    }
}
