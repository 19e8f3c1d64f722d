#pragma once

class QWidget;

namespace ondrila {

// Keeps a purely decorative widget out of what assistive technologies read: its accessible
// interface has no role, no name and the invisible state. An interface Qt made for the widget
// before (setting a text makes one) is dropped.
void hideFromAccessibility(QWidget& widget);

} // namespace ondrila
