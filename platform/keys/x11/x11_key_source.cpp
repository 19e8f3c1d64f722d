#include "platform/keys/x11/x11_key_source.h"

#include "core/logging/log_categories.h"
#include "platform/keys/key_state_tracker.h"
#include "platform/keys/keymap_translation.h"
#include "platform/keys/synthetic_key_ledger.h"

#include <QLoggingCategory>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

// Xlib's macros (None, Bool, Status …) clash with other headers: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>

namespace ondrila {
namespace {

// Errors on the key source's connections (a key another client grabbed already) are gathered
// for the session to read, not fatal; Xlib's default handler would end the process.
std::mutex errorMutex;
std::map<Display*, std::vector<XErrorEvent>> keySourceErrors;
XErrorHandler previousErrorHandler = nullptr;

int onXError(Display* display, XErrorEvent* error)
{
    {
        std::lock_guard lock(errorMutex);
        const auto errors = keySourceErrors.find(display);
        if (errors != keySourceErrors.end()) {
            errors->second.push_back(*error);
            return 0;
        }
    }
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

void registerDisplay(Display* display)
{
    std::lock_guard lock(errorMutex);
    if (keySourceErrors.empty()) {
        const XErrorHandler previous = XSetErrorHandler(onXError);
        if (previous != onXError)
            previousErrorHandler = previous;
    }
    keySourceErrors[display];
}

void unregisterDisplay(Display* display)
{
    std::lock_guard lock(errorMutex);
    keySourceErrors.erase(display);
}

std::vector<XErrorEvent> takeErrors(Display* display)
{
    std::lock_guard lock(errorMutex);
    return std::exchange(keySourceErrors[display], {});
}

void logErrors(const std::vector<XErrorEvent>& errors)
{
    for (const XErrorEvent& error : errors)
        qCWarning(lcHotkeys) << "X error" << int(error.error_code) << "on request" << int(error.request_code);
}

// Every combination of the eight modifiers, lock modifiers included: grabbed one by one when
// another program holds one of them (a window manager's Alt+Space), so that the others are ours.
constexpr unsigned modifierCombinations = 256;

// The modifiers some key sets; a key event never carries the others (often Mod3), so no grab
// needs them. Each grab costs the X server a pass over every grab on the root window, during
// which it serves no other client.
unsigned mappedModifiers(Display* display)
{
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return modifierCombinations - 1;
    unsigned mapped = 0;
    for (unsigned modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * unsigned(map->max_keypermod) + unsigned(i)] != 0)
                mapped |= 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mapped;
}

QString keyWithModifiers(Display* display, int xKeyCode, unsigned modifiers)
{
    static const char* const names[] = {"Shift", "Lock", "Control", "Mod1", "Mod2", "Mod3", "Mod4", "Mod5"};
    QStringList parts;
    for (unsigned bit = 0; bit < 8; ++bit) {
        if (modifiers & (1u << bit))
            parts.push_back(QLatin1String(names[bit]));
    }
    const char* symbol = XKeysymToString(XkbKeycodeToKeysym(display, KeyCode(xKeyCode), 0, 0));
    parts.push_back(symbol ? QString::fromLatin1(symbol) : QString::number(xKeyCode));
    return parts.join(u'+');
}

// What the layout's active group puts on each key, at its first level.
KeymapTranslation readKeymap(Display* display)
{
    XkbDescPtr keyboard = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!keyboard)
        return {};
    XkbStateRec state {};
    XkbGetState(display, XkbUseCoreKbd, &state);
    std::vector<quint32> symbols(KeymapTranslation::lastXKeyCode + 1, 0);
    for (int key = keyboard->min_key_code; key <= keyboard->max_key_code && key <= KeymapTranslation::lastXKeyCode; ++key) {
        const int groups = XkbKeyNumGroups(keyboard, key);
        if (groups == 0)
            continue;
        const int group = state.group < groups ? state.group : 0;
        symbols[std::size_t(key)] = quint32(XkbKeySymEntry(keyboard, key, 0, group));
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return KeymapTranslation::fromKeysyms(symbols);
}

quint64 nowNanoseconds()
{
    return quint64(std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count());
}

} // namespace

// The connection of the key source's thread and what it knows of the keyboard. Thread only.
class X11KeySource::Session {
public:
    static std::unique_ptr<Session> open(const QByteArray& displayName, KeyEventHandler& handler,
                                         SyntheticKeyLedger& ledger);
    ~Session();

    int connectionFd() const { return ConnectionNumber(m_display); }
    // The X server went away: the connection is dead and the thread ends.
    bool isLost() const { return isX11DisplayLost(m_display); }
    // Waits until the server has taken every request so far.
    void sync() { XSync(m_display, False); }
    void handlePending();
    void applyGrabs();
    // Every key is wanted while another program holds the keyboard.
    bool isWaitingForKeyboard() const { return m_hold == KeyboardHold::waiting; }

private:
    Session(Display* display, int xiOpcode, KeyEventHandler& handler, SyntheticKeyLedger& ledger);

    void handleEvent(XEvent& event);
    void handleRaw(const XIRawEvent& raw, int type);
    void handleCore(const XKeyEvent& key);
    // Every combination of the key's modifiers that is free; the others are left to their holders.
    void grabKey(int xKeyCode, bool heldBack);
    // Grabs the key with each of these modifiers; answers those another program holds.
    std::vector<unsigned> grabCombinations(int xKeyCode, bool heldBack, const std::vector<unsigned>& combinations);
    // The layout, the keymap or the modifier map changed: the trigger keys are looked up and
    // grabbed anew.
    void reloadKeymap();
    bool isSynthetic(int deviceId) const;
    void setHold(KeyboardHold hold);

    Display* const m_display;
    const Window m_root;
    const int m_xiOpcode;
    KeyEventHandler& m_handler;
    SyntheticKeyLedger& m_ledger;
    std::vector<int> m_xtestDevices; // the slave keyboards that XTest's events come from
    KeyStateTracker m_tracker;
    KeymapTranslation m_keymap;
    unsigned m_modifiers = modifierCombinations - 1; // the modifier bits some key sets
    int m_xkbEventBase = -1; // -1 without the XKB extension

    KeyGrabs m_applied;
    bool m_regrab = false; // the grabs are to be made again though the wanted ones stayed
    std::map<int, bool> m_grabbedKeys; // X key code → held back (a trigger)
    std::vector<quint16> m_unplaced; // wanted triggers the layout has no key for
    std::set<std::pair<int, unsigned>> m_reportedTaken; // combinations logged as held by others
    bool m_keyboardGrabbed = false; // our own active grab of every key
    KeyboardHold m_hold = KeyboardHold::none; // as last told to the handler
    int m_activeGrabKey = 0; // the X key code whose passive grab is active, 0 when none
    bool m_frozen = false; // the keyboard waits for our verdict on its next key
    int m_lastPressKey = 0;
    KeyVerdict m_lastPressVerdict = KeyVerdict::pass;
};

std::unique_ptr<X11KeySource::Session> X11KeySource::Session::open(
    const QByteArray& displayName, KeyEventHandler& handler, SyntheticKeyLedger& ledger)
{
    Display* display = openX11Display(displayName);
    if (!display) {
        qCWarning(lcHotkeys) << "No X11 display: the shortcuts need an X11 session";
        return nullptr;
    }
    int opcode = 0, firstEvent = 0, firstError = 0;
    if (XQueryExtension(display, "XWAYLAND", &opcode, &firstEvent, &firstError)) {
        qCWarning(lcHotkeys) << "The X server is a Wayland session's: the shortcuts need an X11 session";
        closeX11Display(display);
        return nullptr;
    }
    int major = 2, minor = 2;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)
        || XIQueryVersion(display, &major, &minor) != Success) {
        qCWarning(lcHotkeys) << "The X server has no XInput 2.2";
        closeX11Display(display);
        return nullptr;
    }
    return std::unique_ptr<Session>(new Session(display, opcode, handler, ledger));
}

X11KeySource::Session::Session(Display* display, int xiOpcode, KeyEventHandler& handler,
                               SyntheticKeyLedger& ledger)
    : m_display(display)
    , m_root(DefaultRootWindow(display))
    , m_xiOpcode(xiOpcode)
    , m_handler(handler)
    , m_ledger(ledger)
{
    registerDisplay(m_display);

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask {XIAllDevices, int(sizeof bits), bits};
    XISelectEvents(m_display, m_root, &mask, 1);

    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(m_display, XIAllDevices, &count);
    for (int i = 0; i < count; ++i) {
        if (devices[i].use == XISlaveKeyboard && QByteArray(devices[i].name).contains("XTEST"))
            m_xtestDevices.push_back(devices[i].deviceid);
    }
    XIFreeDeviceInfo(devices);

    int xkbOpcode = 0, xkbErrorBase = 0, xkbMajor = XkbMajorVersion, xkbMinor = XkbMinorVersion;
    if (XkbQueryExtension(m_display, &xkbOpcode, &m_xkbEventBase, &xkbErrorBase, &xkbMajor, &xkbMinor)) {
        const unsigned long changes = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
        XkbSelectEvents(m_display, XkbUseCoreKbd, changes, changes);
        XkbSelectEventDetails(m_display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
        m_keymap = readKeymap(m_display);
    } else {
        m_xkbEventBase = -1;
    }
    m_modifiers = mappedModifiers(m_display);
}

X11KeySource::Session::~Session()
{
    // Closing the connection ends every grab it holds.
    closeX11Display(m_display);
    unregisterDisplay(m_display);
}

void X11KeySource::Session::handlePending()
{
    do {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            handleEvent(event);
        }
        // A trigger's press and the start of its grab arrive together, so the grabs it wants wait
        // for the end of that grab. The grabs' round trips may read more events.
        applyGrabs();
    } while (XEventsQueued(m_display, QueuedAlready) > 0);
}

void X11KeySource::Session::handleEvent(XEvent& event)
{
    XGenericEventCookie& cookie = event.xcookie;
    if (event.type == GenericEvent && cookie.extension == m_xiOpcode) {
        if (XGetEventData(m_display, &cookie)) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
            // Each key arrives from its keyboard and again from the master it is attached to; only
            // the keyboard's own copy comes while the master waits for a verdict.
            const bool fromDevice = raw->deviceid == raw->sourceid;
            if (fromDevice && (cookie.evtype == XI_RawKeyPress || cookie.evtype == XI_RawKeyRelease))
                handleRaw(*raw, cookie.evtype);
            else if (fromDevice && cookie.evtype == XI_RawButtonPress)
                m_handler.handleKeyEvent(m_tracker.pointerButton(nowNanoseconds()));
            XFreeEventData(m_display, &cookie);
        }
    } else if (event.type == KeyPress || event.type == KeyRelease) {
        handleCore(event.xkey);
    } else if (m_xkbEventBase >= 0 && event.type == m_xkbEventBase) {
        reloadKeymap();
    }
}

void X11KeySource::Session::handleRaw(const XIRawEvent& raw, int type)
{
    const int xKeyCode = raw.detail;
    const quint16 keyCode = m_keymap.keyCode(xKeyCode);
    std::optional<KeyEvent> event;
    if (type == XI_RawKeyPress) {
        const bool own = isSynthetic(raw.sourceid) && m_ledger.claim(xKeyCode);
        event = m_tracker.press(keyCode, own, nowNanoseconds());
    } else {
        event = m_tracker.release(keyCode, nowNanoseconds());
    }
    const KeyVerdict verdict = event ? m_handler.handleKeyEvent(*event) : KeyVerdict::pass;
    if (type == XI_RawKeyPress) {
        m_lastPressKey = xKeyCode;
        m_lastPressVerdict = verdict;
    }
    if (m_frozen) {
        if (verdict == KeyVerdict::swallow) {
            XAllowEvents(m_display, SyncKeyboard, CurrentTime); // to us, then wait for the next
        } else {
            m_frozen = false;
            m_activeGrabKey = 0;
            applyGrabs(); // before the keys go: an Escape passed on must not meet our grab of it
            XUngrabKeyboard(m_display, CurrentTime); // this key and the rest go to the application
        }
    }
}

// Key events reach this connection only through its grabs.
void X11KeySource::Session::handleCore(const XKeyEvent& key)
{
    if (m_keyboardGrabbed)
        return;
    const int xKeyCode = int(key.keycode);
    if (key.type == KeyRelease) {
        if (xKeyCode == m_activeGrabKey) { // a passive grab ends with its key's release
            m_activeGrabKey = 0;
            m_frozen = false;
        }
        return;
    }
    if (m_activeGrabKey != 0)
        return;
    m_activeGrabKey = xKeyCode;
    const auto grabbed = m_grabbedKeys.find(xKeyCode);
    if (grabbed == m_grabbedKeys.end() || !grabbed->second)
        return;
    if (m_lastPressKey == xKeyCode && m_lastPressVerdict == KeyVerdict::pass) {
        XAllowEvents(m_display, ReplayKeyboard, CurrentTime); // not a trigger at this moment
        m_activeGrabKey = 0;
    } else {
        m_frozen = true;
    }
}

void X11KeySource::Session::reloadKeymap()
{
    KeymapTranslation keymap = readKeymap(m_display);
    const unsigned modifiers = mappedModifiers(m_display);
    if (keymap == m_keymap && modifiers == m_modifiers)
        return;
    m_keymap = std::move(keymap);
    m_modifiers = modifiers;
    // A grab belongs to the key it was made for, which may be another key now.
    for (const auto& [xKeyCode, heldBack] : m_grabbedKeys)
        XUngrabKey(m_display, xKeyCode, AnyModifier, m_root);
    m_grabbedKeys.clear();
    m_regrab = true;
    applyGrabs();
}

std::vector<unsigned> X11KeySource::Session::grabCombinations(int xKeyCode, bool heldBack,
                                                              const std::vector<unsigned>& combinations)
{
    std::map<unsigned long, unsigned> requests; // request serial → modifiers
    for (const unsigned modifiers : combinations) {
        requests[NextRequest(m_display)] = modifiers;
        XGrabKey(m_display, xKeyCode, modifiers, m_root, False, GrabModeAsync, heldBack ? GrabModeSync : GrabModeAsync);
    }
    sync();
    std::vector<unsigned> refused;
    std::vector<XErrorEvent> others;
    for (const XErrorEvent& error : takeErrors(m_display)) {
        const auto request = requests.find(error.serial);
        if (request == requests.end() || error.error_code != BadAccess)
            others.push_back(error);
        else
            refused.push_back(request->second);
    }
    logErrors(others);
    return refused;
}

void X11KeySource::Session::grabKey(int xKeyCode, bool heldBack)
{
    // One grab of every combination is one pass over the root window's grabs for the X server. It
    // is refused whole when another program holds any combination of the key.
    if (grabCombinations(xKeyCode, heldBack, {AnyModifier}).empty())
        return;
    std::vector<unsigned> combinations;
    for (unsigned modifiers = 0; modifiers < modifierCombinations; ++modifiers) {
        if ((modifiers & ~m_modifiers) == 0)
            combinations.push_back(modifiers);
    }
    QStringList taken;
    for (const unsigned modifiers : grabCombinations(xKeyCode, heldBack, combinations)) {
        if (m_reportedTaken.emplace(xKeyCode, modifiers).second)
            taken.push_back(keyWithModifiers(m_display, xKeyCode, modifiers));
    }
    if (!taken.isEmpty())
        qCInfo(lcHotkeys).noquote() << "Left to the program that holds them:" << taken.join(QStringLiteral(", "));
}

bool X11KeySource::Session::isSynthetic(int deviceId) const
{
    return std::find(m_xtestDevices.begin(), m_xtestDevices.end(), deviceId) != m_xtestDevices.end();
}

void X11KeySource::Session::applyGrabs()
{
    // While a trigger's grab holds the keyboard, every key waits for the handler's verdict and no
    // other grab changes what reaches the application: they are brought up to date as it ends.
    if (m_frozen)
        return;
    const KeyGrabs wanted = m_handler.wantedGrabs();
    if (wanted == m_applied && !m_regrab)
        return;
    m_regrab = false;
    std::map<int, bool> keys;
    for (const quint16 keyCode : wanted.keys) {
        for (const int xKeyCode : m_keymap.xKeyCodesFor(keyCode))
            keys[xKeyCode] = false;
    }
    std::vector<quint16> unplaced;
    for (const quint16 keyCode : wanted.triggers) {
        const std::vector<int> xKeyCodes = m_keymap.xKeyCodesFor(keyCode);
        if (xKeyCodes.empty())
            unplaced.push_back(keyCode);
        for (const int xKeyCode : xKeyCodes)
            keys[xKeyCode] = true;
    }
    std::sort(unplaced.begin(), unplaced.end());
    for (const auto& [xKeyCode, heldBack] : m_grabbedKeys) {
        const auto kept = keys.find(xKeyCode);
        if (kept == keys.end() || kept->second != heldBack)
            XUngrabKey(m_display, xKeyCode, AnyModifier, m_root);
    }
    for (const auto& [xKeyCode, heldBack] : keys) {
        const auto had = m_grabbedKeys.find(xKeyCode);
        if (had == m_grabbedKeys.end() || had->second != heldBack)
            grabKey(xKeyCode, heldBack);
    }
    m_grabbedKeys = std::move(keys);
    // Recording a shortcut wants no triggers for a while: that is no news about the layout.
    if (!wanted.everyKey && unplaced != m_unplaced) {
        m_unplaced = std::move(unplaced);
        if (!m_unplaced.empty())
            qCInfo(lcHotkeys) << "Trigger keys the keyboard layout has no key for, not grabbed:" << m_unplaced;
        sync(); // told once the server holds the grabs as they are now
        m_handler.triggersUnplaced(m_unplaced);
    }

    if (wanted.everyKey && !m_keyboardGrabbed) {
        const int status = XGrabKeyboard(m_display, m_root, False, GrabModeAsync, GrabModeAsync, CurrentTime);
        m_keyboardGrabbed = status == GrabSuccess;
        if (m_keyboardGrabbed) {
            m_frozen = false;
            m_activeGrabKey = 0;
        } else if (m_hold != KeyboardHold::waiting) {
            qCInfo(lcHotkeys) << "Another program holds the keyboard: recording a shortcut waits for it:" << status;
        }
    } else if (!wanted.everyKey && m_keyboardGrabbed) {
        XUngrabKeyboard(m_display, CurrentTime);
        m_keyboardGrabbed = false;
    }
    if (wanted.everyKey == m_keyboardGrabbed)
        m_applied = wanted;
    setHold(!wanted.everyKey ? KeyboardHold::none : m_keyboardGrabbed ? KeyboardHold::held : KeyboardHold::waiting);
}

void X11KeySource::Session::setHold(KeyboardHold hold)
{
    if (hold == m_hold)
        return;
    m_hold = hold;
    m_handler.keyboardHoldChanged(hold);
}

X11KeySource::X11KeySource(SyntheticKeyLedger& ledger, QByteArray displayName)
    : m_ledger(ledger)
    , m_displayName(std::move(displayName))
    , m_wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

X11KeySource::~X11KeySource()
{
    stopThread();
    close(m_wakeFd);
}

bool X11KeySource::isAvailable() const
{
    std::lock_guard lock(m_availableMutex);
    if (m_available)
        return *m_available;
    Display* display = openX11Display(m_displayName);
    if (!display)
        return false; // asked again next time: no connection was made
    int opcode = 0, firstEvent = 0, firstError = 0;
    m_available = !XQueryExtension(display, "XWAYLAND", &opcode, &firstEvent, &firstError);
    closeX11Display(display);
    return *m_available;
}

bool X11KeySource::start(KeyEventHandler& handler)
{
    if (m_running)
        return true;
    if (!stopThread())
        return false;
    m_stop = false;
    auto ready = std::make_shared<QSemaphore>();
    m_thread.reset(QThread::create([this, &handler, ready] { run(handler, *ready); }));
    m_thread->setObjectName(QStringLiteral("com.ondrila.app.hotkeys"));
    m_thread->start();
    if (!ready->tryAcquire(1, int(startTimeout.count()))) {
        qCWarning(lcHotkeys) << "The X11 key source did not start in time";
        m_stop = true;
        wake();
        return false;
    }
    return m_running;
}

bool X11KeySource::isRunning() const
{
    return m_running;
}

void X11KeySource::updateGrabs()
{
    m_grabsChanged = true;
    wake();
}

void X11KeySource::wake()
{
    const quint64 one = 1;
    [[maybe_unused]] const auto written = write(m_wakeFd, &one, sizeof one);
}

bool X11KeySource::stop()
{
    return stopThread();
}

// False when an earlier thread is still stuck (in opening its display).
bool X11KeySource::stopThread()
{
    if (!m_thread)
        return true;
    m_stop = true;
    wake();
    if (!m_thread->wait(QDeadlineTimer(startTimeout)))
        return false;
    m_thread.reset();
    return true;
}

void X11KeySource::run(KeyEventHandler& handler, QSemaphore& ready)
{
    pthread_setname_np(pthread_self(), "ondrila-hotkeys");
    std::unique_ptr<Session> session = Session::open(m_displayName, handler, m_ledger);
    if (!session) {
        ready.release();
        return;
    }
    m_grabsChanged = false;
    session->applyGrabs();
    session->sync(); // the grabs are in place when start() returns
    m_running = true;
    ready.release();

    pollfd fds[2] = {{session->connectionFd(), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
    while (!m_stop) {
        if (m_grabsChanged.exchange(false) || session->isWaitingForKeyboard())
            session->applyGrabs();
        session->handlePending();
        if (session->isLost())
            break;
        const int timeout = session->isWaitingForKeyboard() ? int(keyboardRetryInterval.count()) : -1;
        if (poll(fds, 2, timeout) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            quint64 count = 0;
            [[maybe_unused]] const auto read = ::read(m_wakeFd, &count, sizeof count);
        }
    }
    m_running = false;
}

} // namespace ondrila
