#include "core/api/handshake_status.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

TEST(HandshakeStatusTest, ReadsTheStatusFromQtsErrorText)
{
    const std::vector<std::pair<QString, std::optional<int>>> rows = {
        {u"QWebSocketPrivate::processHandshake: Unhandled http status code: 426 (Upgrade Required)."_s, 426},
        {u"QWebSocketPrivate::processHandshake: Unhandled http status code: 401 (Unauthorized)."_s, 401},
        {u"QWebSocketPrivate::processHandshake: Unhandled http status code: 500 ()."_s, 500},
        {u"Connection refused"_s, std::nullopt},
        {u"Host 10.0.0.1 not found"_s, std::nullopt},
        {u"QWebSocketPrivate::processHandshake: Unknown error condition encountered. Aborting connection."_s,
         std::nullopt},
    };
    for (const auto& [text, status] : rows) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(handshakeStatusFromErrorText(text), status);
    }
}

TEST(HandshakeStatusTest, OnlyMissingSocketStatusesMarkTheSocketUnavailable)
{
    for (const std::optional<int> status : {std::optional(404), std::optional(405), std::optional(426)})
        EXPECT_TRUE(isSocketUnavailableStatus(status));
    for (const std::optional<int> status : {std::optional(401), std::optional(500), std::optional(403),
                                            std::optional<int>()})
        EXPECT_FALSE(isSocketUnavailableStatus(status));
}

} // namespace
} // namespace ondrila
