#pragma once

#include <QStringView>

#include <array>

namespace ondrila::ActionSymbols {

// The symbols a Quick Action of the user's own may have, in the order the editor offers them.
// The names are stored with the user's actions.
inline constexpr std::array<QStringView, 30> all {
    u"sparkles", u"wand.and.stars", u"text.bubble", u"envelope", u"paperplane", u"bubble.left",
    u"ticket", u"checklist", u"list.bullet", u"doc.text", u"note.text", u"pencil",
    u"chevron.left.forwardslash.chevron.right", u"terminal", u"ladybug", u"briefcase", u"person.2", u"megaphone",
    u"heart", u"face.smiling", u"hand.thumbsup", u"lightbulb", u"graduationcap", u"globe",
    u"character.bubble", u"quote.bubble", u"number", u"calendar", u"flag", u"star",
};

} // namespace ondrila::ActionSymbols
