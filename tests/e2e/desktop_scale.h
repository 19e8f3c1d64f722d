#pragma once

#include <QtGlobal>

namespace ondrila::e2e {

// The scale the tests run the program and the editors at: QT_SCALE_FACTOR of the tests'
// environment, which the program and the Qt editor inherit and the GTK editor is given as
// GDK_SCALE (rounded up to a whole number, its fonts scaled back); 1 where it is unset.
inline qreal desktopScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1;
}

} // namespace ondrila::e2e
