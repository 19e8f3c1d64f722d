#pragma once

namespace ondrila {

// Replaces Qt's accessible interface for plain scroll areas with one that lists the same
// children (the viewport, then the shown scroll bars' containers and the shown corner widget)
// but answers an index past the end with no child. Qt's reads past the end of its list there:
// a screen reader that counted the children while a scroll bar showed and asks for the last one
// after it hid crashes the program. Call it once, after the QApplication is made and before any
// scroll area's interface is asked for.
void installScrollAreaAccessibility();

} // namespace ondrila
