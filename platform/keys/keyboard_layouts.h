#pragma once

#include <QStringList>

namespace ondrila {

// The keyboard layouts the user has enabled.
class KeyboardLayouts {
public:
    virtual ~KeyboardLayouts() = default;

    // The language of each enabled layout, in the layouts' order, as language codes ("de");
    // layouts of no known language add nothing, duplicates stay. Empty when nothing can be read.
    virtual QStringList languages() const = 0;
};

} // namespace ondrila
