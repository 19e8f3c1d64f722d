#pragma once

#include <QString>

#include <optional>

namespace ondrila {

// The kind of voice session the HUD belongs to.
class HUDMode {
public:
    enum class Case { ask, dictate, edit };

    // An Ask session; aboutSelection when the question is about text the user had selected.
    static HUDMode ask(bool aboutSelection) { return HUDMode(Case::ask, aboutSelection); }
    static HUDMode dictate() { return HUDMode(Case::dictate, false); }
    static HUDMode edit() { return HUDMode(Case::edit, false); }

    Case kind() const { return m_kind; }
    // Only an Ask mode can be about a selection.
    bool aboutSelection() const { return m_aboutSelection; }

    // "Ask about selection" or "Ask Ondrila"; none for Dictate and Edit.
    std::optional<QString> title() const;

    friend bool operator==(const HUDMode&, const HUDMode&) = default;

private:
    HUDMode(Case kind, bool aboutSelection)
        : m_kind(kind)
        , m_aboutSelection(aboutSelection)
    {
    }

    Case m_kind;
    bool m_aboutSelection;
};

} // namespace ondrila
