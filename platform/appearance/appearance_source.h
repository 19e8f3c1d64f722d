#pragma once

#include "platform/appearance/desktop_appearance.h"

#include <QObject>

namespace ondrila {

// The desktop's light or dark scheme, Reduce Motion and Reduce Transparency, with live changes.
class AppearanceSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual DesktopAppearance appearance() const = 0;

Q_SIGNALS:
    // The appearance differs from what it was.
    void changed();
};

} // namespace ondrila
