#include "platform/keys/x11/x11_key_synthesizer.h"

#include "platform/keys/synthetic_key_ledger.h"

#include <QList>

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <vector>

// Xlib's macros clash with other headers: it comes last.
#include "platform/x11/x11_display.h"
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace ondrila {
namespace {

// _XKB_RULES_NAMES: rules, model, layout, variant and options, NUL-separated.
QByteArray ruleNames(Display* display)
{
    const Atom property = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (property == None)
        return {};
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING, &type,
                           &format, &count, &remaining, &data)
        != Success)
        return {};
    QByteArray names;
    if (data && type == XA_STRING && format == 8)
        names = QByteArray(reinterpret_cast<const char*>(data), qsizetype(count));
    if (data)
        XFree(data);
    return names;
}

struct Chord {
    char32_t character;
    int fallback;
};

Chord chordOf(SyntheticKey key)
{
    switch (key) {
    case SyntheticKey::copy:
        return {U'c', X11KeySynthesizer::fallbackC};
    case SyntheticKey::paste:
        return {U'v', X11KeySynthesizer::fallbackV};
    case SyntheticKey::undo:
        return {U'z', X11KeySynthesizer::fallbackZ};
    case SyntheticKey::deleteBackward:
        break;
    }
    return {0, X11KeySynthesizer::backSpace};
}

} // namespace

void X11KeySynthesizer::KeymapDeleter::operator()(xkb_keymap* keymap) const
{
    xkb_keymap_unref(keymap);
}

void X11KeySynthesizer::ContextDeleter::operator()(xkb_context* context) const
{
    xkb_context_unref(context);
}

X11KeySynthesizer::X11KeySynthesizer(SyntheticKeyLedger& ledger, QByteArray displayName)
    : m_ledger(ledger)
    , m_displayName(std::move(displayName))
{
}

X11KeySynthesizer::~X11KeySynthesizer()
{
    if (m_display)
        closeX11Display(m_display);
}

Display* X11KeySynthesizer::display()
{
    if (!m_display)
        m_display = openX11Display(m_displayName);
    return m_display;
}

void X11KeySynthesizer::refreshLayout()
{
    Display* connection = display();
    if (!connection)
        return;
    XkbStateRec state {};
    const int group = XkbGetState(connection, XkbUseCoreKbd, &state) == Success ? int(state.group) : 0;
    const QByteArray names = ruleNames(connection);
    if (names == m_layout && group == m_group)
        return;
    m_layout = names;
    m_group = group;
    m_cache.clear();
    m_keymap.reset();
    if (names.isEmpty())
        return;
    if (!m_context)
        m_context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!m_context)
        return;
    const QList<QByteArray> fields = names.split('\0');
    const QByteArray rules = fields.value(0);
    const QByteArray model = fields.value(1);
    const QByteArray layout = fields.value(2);
    const QByteArray variant = fields.value(3);
    const QByteArray options = fields.value(4);
    const xkb_rule_names rule {rules.isEmpty() ? nullptr : rules.constData(),
                               model.isEmpty() ? nullptr : model.constData(),
                               layout.isEmpty() ? nullptr : layout.constData(),
                               variant.isEmpty() ? nullptr : variant.constData(),
                               options.isEmpty() ? nullptr : options.constData()};
    m_keymap.reset(xkb_keymap_new_from_names(m_context.get(), &rule, XKB_KEYMAP_COMPILE_NO_FLAGS));
}

int X11KeySynthesizer::lookUp(char32_t character, int fallback)
{
    if (const auto cached = m_cache.find(character); cached != m_cache.end())
        return cached->second;
    int found = fallback;
    if (m_keymap) {
        const xkb_layout_index_t layout = xkb_layout_index_t(m_group);
        for (xkb_keycode_t code = 8; code <= 255 && found == fallback; ++code) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(m_keymap.get(), code, layout, 0, &symbols);
            if (count >= 1 && xkb_keysym_to_utf32(xkb_keysym_to_lower(symbols[0])) == character)
                found = int(code);
        }
    }
    m_cache[character] = found;
    return found;
}

int X11KeySynthesizer::keyCode(SyntheticKey key)
{
    const Chord chord = chordOf(key);
    if (chord.character == 0)
        return chord.fallback;
    refreshLayout();
    return lookUp(chord.character, chord.fallback);
}

void X11KeySynthesizer::press(SyntheticKey key, ShortcutStyle style)
{
    Display* connection = display();
    if (!connection)
        return;
    int code = 0;
    std::vector<int> modifiers;
    if (key == SyntheticKey::paste && style == ShortcutStyle::selectionTerminal) {
        code = XKeysymToKeycode(connection, XK_Insert);
        modifiers.push_back(XKeysymToKeycode(connection, XK_Shift_L));
    } else {
        code = keyCode(key);
        if (key != SyntheticKey::deleteBackward)
            modifiers.push_back(XKeysymToKeycode(connection, XK_Control_L));
        if (key != SyntheticKey::deleteBackward && style != ShortcutStyle::standard)
            modifiers.push_back(XKeysymToKeycode(connection, XK_Shift_L));
    }

    // Modifiers the user still holds would change the chord.
    char held[32] {};
    XQueryKeymap(connection, held);
    if (XModifierKeymap* map = XGetModifierMapping(connection)) {
        for (int i = 0; i < 8 * map->max_keypermod; ++i) {
            const int modifier = map->modifiermap[i];
            const bool down = modifier != 0 && (held[modifier / 8] >> (modifier % 8)) & 1;
            if (down && std::find(modifiers.begin(), modifiers.end(), modifier) == modifiers.end())
                XTestFakeKeyEvent(connection, unsigned(modifier), False, CurrentTime);
        }
        XFreeModifiermap(map);
    }

    const auto down = [&](int keyCode) {
        m_ledger.expect(keyCode);
        XTestFakeKeyEvent(connection, unsigned(keyCode), True, CurrentTime);
    };
    for (const int modifier : modifiers)
        down(modifier);
    down(code);
    XTestFakeKeyEvent(connection, unsigned(code), False, CurrentTime);
    for (auto modifier = modifiers.rbegin(); modifier != modifiers.rend(); ++modifier)
        XTestFakeKeyEvent(connection, unsigned(*modifier), False, CurrentTime);
    XSync(connection, False);
}

} // namespace ondrila
