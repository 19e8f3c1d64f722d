#pragma once

#include <QRect>

#include <gtest/gtest.h>

namespace ondrila::e2e {

// Where the program's panels stand beside the user's text, by the X server's geometry of their
// windows and the text's place, both in device pixels, for the program at `scale`. Each allows
// a few points for the toolkits' rounding and text metrics.
struct PanelPlaces {
    static constexpr qreal slack = 4; // points

    // A panel window's content: its frame less the transparent margin (in points).
    static QRectF content(const QRect& frame, qreal margin, qreal scale);
    // The pill's window right of the selection, its content's centre on the selection's top edge.
    static testing::AssertionResult pillBeside(const QRect& pillFrame, const QRect& selection, qreal scale);
    // The popover's window just below the selection or just above it, left-aligned with it unless
    // the screen's edges moved it.
    static testing::AssertionResult popoverBeside(const QRect& popoverFrame, const QRect& selection, qreal scale);
    // The content of the HUD's or the card's window wholly above the caret.
    static testing::AssertionResult above(const QRect& frame, const QRect& caret, qreal scale);
};

} // namespace ondrila::e2e
