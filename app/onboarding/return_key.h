#pragma once

class QAbstractButton;

namespace ondrila {

// Makes the button its window's default: Return and Enter click it, but only while the button is
// shown and enabled, so a disabled Continue ignores them.
void makeReturnKeyButton(QAbstractButton& button);

} // namespace ondrila
