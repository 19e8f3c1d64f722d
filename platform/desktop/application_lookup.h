#pragma once

#include <QString>

namespace ondrila {

// Names the application that a focus snapshot recorded (a desktop id or a WM_CLASS), as the
// desktop's menus show it.
class ApplicationLookup {
public:
    virtual ~ApplicationLookup() = default;

    // The application's name without ".app"; empty when nothing installed matches `app`.
    virtual QString name(const QString& app) const = 0;
};

} // namespace ondrila
