#pragma once

#include "platform/keys/key_synthesizer.h"

#include <QByteArray>

#include <map>
#include <memory>

struct _XDisplay;
struct xkb_context;
struct xkb_keymap;

namespace ondrila {

class SyntheticKeyLedger;

// Types keys through XTest on a connection of its own. Every key press is noted in the ledger
// before it is sent, so that the key source lets it pass as the program's own.
//
// The key for a character is looked up in the current layout: the keymap of the X server's rule
// names is compiled with xkbcommon, and the first key code (8 to 255) whose first level types the
// character, lower-cased, wins. Results are cached until the layout or its group changes.
class X11KeySynthesizer final : public KeySynthesizer {
public:
    // Key codes of the evdev US layout, for when the layout cannot be read.
    static constexpr int fallbackC = 54;
    static constexpr int fallbackV = 55;
    static constexpr int fallbackZ = 52;
    static constexpr int backSpace = 22;

    // An empty display name means $DISPLAY. Connects on first use.
    explicit X11KeySynthesizer(SyntheticKeyLedger& ledger, QByteArray displayName = {});
    ~X11KeySynthesizer() override;

    void press(SyntheticKey key, ShortcutStyle style) override;
    // The X key code of the key's letter in the current layout; never fails.
    int keyCode(SyntheticKey key);

private:
    struct KeymapDeleter {
        void operator()(xkb_keymap* keymap) const;
    };
    struct ContextDeleter {
        void operator()(xkb_context* context) const;
    };

    _XDisplay* display();
    void refreshLayout();
    int lookUp(char32_t character, int fallback);

    SyntheticKeyLedger& m_ledger;
    const QByteArray m_displayName;
    _XDisplay* m_display = nullptr;
    std::unique_ptr<xkb_context, ContextDeleter> m_context;
    std::unique_ptr<xkb_keymap, KeymapDeleter> m_keymap;
    QByteArray m_layout; // rule names and group the cache belongs to
    int m_group = 0;
    std::map<char32_t, int> m_cache;
};

} // namespace ondrila
