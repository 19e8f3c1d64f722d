#include "platform/keys/keymap_translation.h"

#include "platform/keys/key_code_map.h"

#include <algorithm>

namespace ondrila {
namespace {

struct SymbolRow {
    quint16 code;
    quint32 keysym;
};

// The keys a shortcut can take, by the keysyms that name them (X11/keysymdef.h).
constexpr SymbolRow symbolRows[] {
    {56, 0xffe1}, // Shift_L
    {60, 0xffe2}, // Shift_R
    {59, 0xffe3}, // Control_L
    {62, 0xffe4}, // Control_R
    {57, 0xffe5}, // Caps_Lock
    {58, 0xffe7}, // Meta_L
    {61, 0xffe8}, // Meta_R
    {58, 0xffe9}, // Alt_L
    {61, 0xffea}, // Alt_R
    {55, 0xffeb}, // Super_L
    {54, 0xffec}, // Super_R
    {122, 0xffbe}, {120, 0xffbf}, {99, 0xffc0}, {118, 0xffc1}, {96, 0xffc2}, // F1 … F5
    {97, 0xffc3}, {98, 0xffc4}, {100, 0xffc5}, {101, 0xffc6}, {109, 0xffc7}, // F6 … F10
    {103, 0xffc8}, {111, 0xffc9}, {105, 0xffca}, {107, 0xffcb}, {113, 0xffcc}, // F11 … F15
    {106, 0xffcd}, {64, 0xffce}, {79, 0xffcf}, {80, 0xffd0}, {90, 0xffd1}, // F16 … F20
};

bool isKnownBySymbol(quint16 code)
{
    return std::any_of(std::begin(symbolRows), std::end(symbolRows), [code](SymbolRow row) { return row.code == code; });
}

const SymbolRow* rowFor(quint32 keysym)
{
    const auto row = std::find_if(std::begin(symbolRows), std::end(symbolRows),
                                  [keysym](SymbolRow candidate) { return candidate.keysym == keysym; });
    return row == std::end(symbolRows) ? nullptr : row;
}

} // namespace

KeymapTranslation::KeymapTranslation()
{
    for (int xKeyCode = firstXKeyCode; xKeyCode <= lastXKeyCode; ++xKeyCode)
        m_codes[xKeyCode] = KeyCodeMap::fromXKeyCode(xKeyCode);
}

KeymapTranslation KeymapTranslation::fromKeysyms(const std::vector<quint32>& symbols)
{
    KeymapTranslation translation;
    for (int xKeyCode = firstXKeyCode; xKeyCode <= lastXKeyCode; ++xKeyCode) {
        const quint32 keysym = std::size_t(xKeyCode) < symbols.size() ? symbols[xKeyCode] : 0;
        quint16& code = translation.m_codes[xKeyCode];
        if (const SymbolRow* row = rowFor(keysym))
            code = row->code;
        else if (isKnownBySymbol(code)) // the layout put something else on this key
            code = quint16(KeyCodeMap::unmappedBase + xKeyCode - KeyCodeMap::xKeyCodeOffset);
    }
    return translation;
}

quint16 KeymapTranslation::keyCode(int xKeyCode) const
{
    if (xKeyCode < firstXKeyCode || xKeyCode > lastXKeyCode)
        return KeyCodeMap::fromXKeyCode(xKeyCode);
    return m_codes[xKeyCode];
}

std::vector<int> KeymapTranslation::xKeyCodesFor(quint16 keyCode) const
{
    std::vector<int> found;
    for (int xKeyCode = firstXKeyCode; xKeyCode <= lastXKeyCode; ++xKeyCode) {
        if (m_codes[xKeyCode] == keyCode)
            found.push_back(xKeyCode);
    }
    return found;
}

} // namespace ondrila
