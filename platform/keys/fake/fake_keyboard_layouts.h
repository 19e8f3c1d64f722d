#pragma once

#include "platform/keys/keyboard_layouts.h"

namespace ondrila {

class FakeKeyboardLayouts : public KeyboardLayouts {
public:
    QStringList languageList;
    mutable int reads = 0;

    QStringList languages() const override
    {
        ++reads;
        return languageList;
    }
};

} // namespace ondrila
