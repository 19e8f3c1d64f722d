#include "devserver/dev_fault_spec.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

using namespace std::chrono_literals;

bool sameFault(const DevFault& a, const DevFault& b)
{
    return a.path == b.path && a.status == b.status && a.body == b.body && a.delay == b.delay
           && a.answerBeforeBodyEnds == b.answerBeforeBodyEnds && a.stopReading == b.stopReading
           && a.refuseSocket == b.refuseSocket && a.noAnswer == b.noAnswer && a.retryAfter == b.retryAfter
           && a.serverTiming == b.serverTiming;
}

TEST(DevFaultSpecTest, ReadsEveryKey)
{
    struct Row {
        QString text;
        DevFault fault;
    };
    const std::vector<Row> rows = {
        {QString(), {}},
        {QStringLiteral("path=/v1/transcribe,status=402,retryAfter=3"),
         {.path = QStringLiteral("/v1/transcribe"), .status = 402, .retryAfter = "3"}},
        {QStringLiteral("delay=1500,serverTiming=asr;dur=12"), {.delay = 1500ms, .serverTiming = "asr;dur=12"}},
        {QStringLiteral("answerBeforeBodyEnds,stopReading=1,refuseSocket=true,noAnswer=0"),
         {.answerBeforeBodyEnds = true, .stopReading = true, .refuseSocket = true}},
        {QStringLiteral(R"(status=502,body={"error":{"code":"upstream","message":"a, b"}})"),
         {.status = 502, .body = R"({"error":{"code":"upstream","message":"a, b"}})"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QString error;
        const std::optional<DevFault> fault = parseDevFault(row.text, error);
        ASSERT_TRUE(fault.has_value()) << error.toStdString();
        EXPECT_TRUE(sameFault(*fault, row.fault));
    }
}

TEST(DevFaultSpecTest, RefusesWhatItCannotRead)
{
    const std::vector<std::pair<QString, QString>> rows = {
        {QStringLiteral("colour=red"), QStringLiteral("unknown fault key \"colour\"")},
        {QStringLiteral("status=abc"), QStringLiteral("invalid value \"abc\" for fault key \"status\"")},
        {QStringLiteral("status=42"), QStringLiteral("invalid value \"42\" for fault key \"status\"")},
        {QStringLiteral("delay=-5"), QStringLiteral("invalid value \"-5\" for fault key \"delay\"")},
        {QStringLiteral("noAnswer=maybe"), QStringLiteral("invalid value \"maybe\" for fault key \"noAnswer\"")},
    };
    for (const auto& [text, expectedError] : rows) {
        SCOPED_TRACE(text.toStdString());
        QString error;
        EXPECT_FALSE(parseDevFault(text, error).has_value());
        EXPECT_EQ(error, expectedError);
    }
}

} // namespace
} // namespace ondrila
