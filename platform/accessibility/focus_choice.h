#pragma once

#include <cstddef>
#include <optional>
#include <utility>

namespace ondrila {

// A focused element met while walking an application's windows.
struct FocusCandidate {
    bool namedByFocusEvent = false; // the application's last focus event named it
    bool holdsText = false;         // it has a text interface
};

// Which of the elements an application marks focused holds the user's focus. Qt 5 programs (KDE's
// among them) mark many at once (page tabs, status-bar buttons, fillers, split panes) beside the
// one that holds the text: one with text is the focus. Else the one the last focus event named,
// though Qt names an editable combo box (KDE's search bars, location bars, a file dialog's name
// field) where its line edit below it, focused as well, holds the text: below the element named,
// a focused one with text is taken instead. Else the first met. The search looks no further than
// the window of the first one met.
template<typename Element>
class FocusChoice {
public:
    // What the walk does after an element is offered.
    enum class Next {
        goOn,  // on through the rest
        below, // on only below the element offered
        done,  // it is the one
    };

    // Takes the next focused element met, in the walk's window `window` (one it walks).
    Next offer(Element element, std::size_t window, FocusCandidate candidate)
    {
        if (candidate.holdsText || candidate.namedByFocusEvent || !m_chosen)
            m_chosen = std::pair {std::move(element), window};
        m_settled = candidate.holdsText;
        if (m_settled)
            return Next::done;
        return candidate.namedByFocusEvent ? Next::below : Next::goOn;
    }
    // Whether the walk goes on into an element of this window.
    bool walks(std::size_t window) const { return !m_settled && (!m_chosen || m_chosen->second == window); }
    // The element taken, with its window.
    const std::optional<std::pair<Element, std::size_t>>& chosen() const { return m_chosen; }

private:
    std::optional<std::pair<Element, std::size_t>> m_chosen;
    bool m_settled = false;
};

} // namespace ondrila
