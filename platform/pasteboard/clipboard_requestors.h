#pragma once

#include <QtGlobal>

#include <optional>

namespace ondrila {

// Which process asks for the contents the program put on a clipboard. Main thread only.
class ClipboardRequestors {
public:
    virtual ~ClipboardRequestors() = default;

    // The process whose request for the contents is being answered now, or the program's own
    // outside any request; absent when it cannot be known.
    virtual std::optional<qint64> currentRequestorPid() = 0;
};

} // namespace ondrila
