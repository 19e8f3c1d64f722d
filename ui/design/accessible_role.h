#pragma once

#include <QAccessible>

class QWidget;

namespace ondrila {

// Gives a drawn widget the role assistive technologies should read it as (a heading, static
// text, a picture); its name stays the widget's accessible name. Call it in the constructor,
// before anything asks for the widget's accessible interface, since interfaces are cached.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

} // namespace ondrila
