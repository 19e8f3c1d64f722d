#pragma once

namespace ondrila {

// Starting the program when the user logs in.
class LoginItem {
public:
    virtual ~LoginItem() = default;

    // Whether the program is registered to start at login.
    virtual bool isEnabled() const = 0;
    // Registers the program to start at login; false when that failed.
    virtual bool enable() = 0;
    // Stops the program from starting at login; false when that failed.
    virtual bool disable() = 0;
};

} // namespace ondrila
