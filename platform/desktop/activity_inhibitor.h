#pragma once

#include <QString>

namespace ondrila {

// Keeps the desktop from going idle (screen blanking, suspend on idle) while a voice session
// runs. One inhibition at a time: begin while one is held does nothing.
class ActivityInhibitor {
public:
    virtual ~ActivityInhibitor() = default;
    // False when the desktop would not take the inhibition; the session goes on regardless.
    virtual bool begin(const QString& reason) = 0;
    // Ends the held inhibition; harmless when none is held.
    virtual void end() = 0;
};

} // namespace ondrila
