#pragma once

#include "core/api/plan.h"
#include "ui/account/capsule_label.h"

#include <QColor>

class QPalette;

namespace ondrila {

// A small capsule naming the account's plan: "Free", "Hobby" or "Pro".
class PlanBadge : public CapsuleLabel {
    Q_OBJECT

public:
    struct Look {
        QColor text;
        QColor fill;

        friend bool operator==(const Look&, const Look&) = default;
    };

    // Free: secondary text on the pressed fill; Hobby: primary text on it; Pro: paper on ink.
    static Look look(Plan plan, const QPalette& palette);

    explicit PlanBadge(Plan plan, QWidget* parent = nullptr);

    Plan plan() const { return m_plan; }

private:
    Plan m_plan;
};

} // namespace ondrila
