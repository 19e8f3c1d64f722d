#pragma once

#include "core/api/wire_enum.h"

namespace ondrila {

// How long the server keeps history entries, from the shortest keeping to the longest, so
// `a < b` tells whether `a` keeps history for a shorter time than `b`. Decoded leniently: a
// string that is no raw value reads as forever, under which nothing is deleted.
enum class HistoryRetention { never, week, month, year, forever };

template<>
struct WireEnum<HistoryRetention> {
    static constexpr std::array cases{std::pair{HistoryRetention::never, QStringView(u"never")},
                                      std::pair{HistoryRetention::week, QStringView(u"week")},
                                      std::pair{HistoryRetention::month, QStringView(u"month")},
                                      std::pair{HistoryRetention::year, QStringView(u"year")},
                                      std::pair{HistoryRetention::forever, QStringView(u"forever")}};
};

} // namespace ondrila
