#include "ui/account/plan_badge.h"

#include "ui/design/ondrila_color.h"

namespace ondrila {

PlanBadge::Look PlanBadge::look(Plan plan, const QPalette& palette)
{
    const Appearance appearance = appearanceOf(palette);
    switch (plan) {
    case Plan::free:
        return {foreground(palette, ForegroundStyle::secondary), OndrilaColor::fillPressed.resolved(appearance)};
    case Plan::hobby:
        return {foreground(palette, ForegroundStyle::primary), OndrilaColor::fillPressed.resolved(appearance)};
    case Plan::pro:
        return {OndrilaColor::onInk.resolved(appearance), OndrilaColor::ink.resolved(appearance)};
    }
    return {};
}

PlanBadge::PlanBadge(Plan plan, QWidget* parent)
    : CapsuleLabel({.textColor = [plan](const QPalette& palette) { return look(plan, palette).text; },
                    .fill = [plan](const QPalette& palette) { return look(plan, palette).fill; }},
                   displayName(plan), parent)
    , m_plan(plan)
{
}

} // namespace ondrila
