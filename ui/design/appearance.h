#pragma once

class QPalette;
class QWidget;

namespace ondrila {

// The two appearances the program draws in.
enum class Appearance { light, dark };

// The appearance a palette draws in: dark when its window colour is dark, light otherwise.
Appearance appearanceOf(const QPalette& palette);
// The appearance of the palette the widget draws with.
Appearance appearanceOf(const QWidget& widget);

} // namespace ondrila
