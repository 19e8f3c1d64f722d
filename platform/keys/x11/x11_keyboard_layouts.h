#pragma once

#include "platform/keys/keyboard_layouts.h"

#include <QByteArray>

namespace ondrila {

// Reads the layouts from the _XKB_RULES_NAMES property of the X display's root window.
class X11KeyboardLayouts : public KeyboardLayouts {
public:
    // An empty display name means $DISPLAY.
    explicit X11KeyboardLayouts(QByteArray displayName = {});

    QStringList languages() const override;

private:
    QByteArray m_displayName;
};

} // namespace ondrila
