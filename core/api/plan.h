#pragma once

#include "core/api/wire_enum.h"

#include <QString>

namespace ondrila {

// The account's plan. Decoded leniently: a string that is no raw value reads as free.
enum class Plan { free, hobby, pro };

// A plan that is paid for. Decoded strictly.
enum class PaidPlan { hobby, pro };

enum class BillingInterval { month, year };

template<>
struct WireEnum<Plan> {
    static constexpr std::array cases{std::pair{Plan::free, QStringView(u"free")},
                                      std::pair{Plan::hobby, QStringView(u"hobby")},
                                      std::pair{Plan::pro, QStringView(u"pro")}};
};

template<>
struct WireEnum<PaidPlan> {
    static constexpr std::array cases{std::pair{PaidPlan::hobby, QStringView(u"hobby")},
                                      std::pair{PaidPlan::pro, QStringView(u"pro")}};
};

template<>
struct WireEnum<BillingInterval> {
    static constexpr std::array cases{std::pair{BillingInterval::month, QStringView(u"month")},
                                      std::pair{BillingInterval::year, QStringView(u"year")}};
};

// "Free", "Hobby", "Pro".
QString displayName(Plan plan);
QString displayName(PaidPlan plan);
Plan planOf(PaidPlan plan);

} // namespace ondrila
