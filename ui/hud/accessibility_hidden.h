#pragma once

class QWidget;

namespace ondrila {

// Keeps a purely decorative widget out of what assistive technologies read: its accessible
// interface has no role, no name and the invisible state. Call it before anything queries the
// widget's accessible interface (in the constructor), since interfaces are cached.
void hideFromAccessibility(QWidget& widget);

} // namespace ondrila
