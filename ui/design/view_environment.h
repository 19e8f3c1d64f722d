#pragma once

#include <QMetaType>

class QWidget;

namespace ondrila {

// The desktop settings and program preferences that views read while they draw. Set on a window
// (or any widget) it holds for every widget inside it that sets none of its own.
struct ViewEnvironment {
    bool reduceMotion = false;
    // The desktop's setting.
    bool reduceTransparency = false;
    // Forces the opaque glass look for the subtree (the program's own preference, previews).
    bool forcedReduceTransparency = false;
    // Whether a compositor draws translucent windows.
    bool compositing = true;

    friend bool operator==(const ViewEnvironment&, const ViewEnvironment&) = default;
};

// Stores the environment on the widget and repaints it.
void setViewEnvironment(QWidget& widget, const ViewEnvironment& environment);
// The environment of the nearest widget, the given one or an ancestor, that has one; the
// defaults when none has.
ViewEnvironment viewEnvironment(const QWidget& widget);

} // namespace ondrila

Q_DECLARE_METATYPE(ondrila::ViewEnvironment)
