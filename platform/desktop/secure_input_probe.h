#pragma once

namespace ondrila {

// Whether another application keeps the keyboard to itself (a password field that hides its
// keys from every other program).
class SecureInputProbe {
public:
    virtual ~SecureInputProbe() = default;
    virtual bool isActive() const = 0;
};

// X11 has no such mode: a grab by another client does not hide the raw keys from the program.
class NoSecureInputProbe final : public SecureInputProbe {
public:
    bool isActive() const override { return false; }
};

} // namespace ondrila
