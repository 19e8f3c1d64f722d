#pragma once

namespace ondrila {

// Whether the desktop's accessibility bus is on, which other applications need before they
// expose their text to the program.
class AccessibilityStatus {
public:
    virtual ~AccessibilityStatus() = default;

    // False also when the bus cannot be asked.
    virtual bool isEnabled() const = 0;
    // Turns it on; false when that could not be asked for.
    virtual bool enable() = 0;
};

} // namespace ondrila
