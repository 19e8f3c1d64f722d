#pragma once

#include "ui/design/appearance.h"

#include <QPalette>

namespace ondrila {

// The palette of the program's windows in each appearance, for the Fusion style. Widgets tell
// the appearance they draw in from it (appearanceOf).
QPalette ondrilaPalette(Appearance appearance);

} // namespace ondrila
