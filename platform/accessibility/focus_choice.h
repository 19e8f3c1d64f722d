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
// one that holds the text: the one the last focus event named, or one with text, is the focus;
// else the first met. The search looks no further than the window of the first one met.
template<typename Element>
class FocusChoice {
public:
    // Takes the next focused element met, in the walk's window `window` (one it walks); true once
    // it is the one.
    bool offer(Element element, std::size_t window, FocusCandidate candidate)
    {
        const bool isTheOne = candidate.namedByFocusEvent || candidate.holdsText;
        if (isTheOne || !m_first)
            m_first = std::pair {std::move(element), window};
        m_settled = isTheOne;
        return m_settled;
    }
    // Whether the walk goes on into an element of this window.
    bool walks(std::size_t window) const { return !m_settled && (!m_first || m_first->second == window); }
    // The element taken, with its window.
    const std::optional<std::pair<Element, std::size_t>>& chosen() const { return m_first; }

private:
    std::optional<std::pair<Element, std::size_t>> m_first;
    bool m_settled = false;
};

} // namespace ondrila
