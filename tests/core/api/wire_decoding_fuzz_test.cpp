// Every decoder of a server answer, fed seeded random mutations of good answers: each mutation
// must decode or fail with `decoding`, never crash, hang or throw anything else.
#include "core/api/api_client.h"
#include "core/api/ask_response.h"
#include "core/api/handoff_redeem.h"
#include "tests/core/api/wire_fixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace ondrila {
namespace {

using namespace Qt::StringLiterals;

constexpr int kMutationsPerFixture = 3000;

struct Decoder {
    const char* name;
    std::function<void(const QByteArray&)> decode;
    QList<QByteArray> fixtures;
};

template<typename T>
std::function<void(const QByteArray&)> decoderOf()
{
    return [](const QByteArray& body) { APIClient::decodeBody(body, &T::fromJson); };
}

std::vector<Decoder> decoders()
{
    const QByteArray historyItem =
        R"({"id":"h1","kind":"edit","output":"Hi","actionName":"Fix","app":"Mail","words":1,"audioMs":500,"createdAt":"2025-03-01T12:00:00+02:00"})";
    const QByteArray quickAction =
        R"({"id":"t","label":"Translate","symbol":"s","description":"d","category":"language","isDefault":true,"param":"targetLanguage"})";
    const QByteArray userAction =
        R"({"id":"u1","builtinId":"t","label":"L","symbol":"s","param":"targetLanguage","instruction":"i","enabled":false})";
    return {
        {"MeResponse", decoderOf<MeResponse>(),
         {R"({"profile":{"id":"u","email":"e","displayName":"D","avatarUrl":"a"},"plan":"hobby",
              "subscription":{"plan":"hobby","interval":"month","status":"past_due","currentPeriodEnd":"2025-04-01T00:00:00Z","cancelAtPeriodEnd":true},
              "usage":{"words":150,"limit":100,"resetsAt":"2025-04-01T00:00:00Z"},
              "settings":{"historyRetention":"week"},"stats":{"words":9,"audioMs":10}})"}},
        {"ActionsResponse", decoderOf<ActionsResponse>(), {"{\"actions\":[" + quickAction + "," + quickAction + "]}"}},
        {"UserAction", decoderOf<UserAction>(), {userAction}},
        {"UserActionsResponse", decoderOf<UserActionsResponse>(), {"{\"actions\":[" + userAction + "]}"}},
        {"HistoryPage", decoderOf<HistoryPage>(),
         {"{\"items\":[" + historyItem + "," + historyItem + "],\"nextBefore\":\"a+b/c=\"}"}},
        {"DictationPreferences", decoderOf<DictationPreferences>(),
         {R"({"settings":{"vocabulary":["a","b"],"style":"custom","customInstruction":"i"},
              "styles":[{"id":"d","name":"D","description":"x","example":"e"},{"id":"v","name":"V","description":"y"}],
              "exampleSaid":"um"})"}},
        {"PlanCatalog", decoderOf<PlanCatalog>(),
         {R"({"currency":"EUR","free":{"name":"Free","tagline":"t","weeklyWords":2000,"highlights":["a"]},
              "plans":[{"id":"pro","name":"Pro","tagline":"t","prices":{"month":1500,"year":14400},"weeklyWords":5,
                        "priority":true,"highlights":["h"],"recommended":true}],"includes":["x"]})"}},
        {"BillingURLResponse", decoderOf<BillingURLResponse>(), {R"({"url":"https://billing.example.com/s?id=1"})"}},
        {"ChangePlanResponse", decoderOf<ChangePlanResponse>(), {R"({"effective":"renewal"})"}},
        {"EditResponse", decoderOf<EditResponse>(), {R"({"text":"done"})"}},
        {"EditRequest", decoderOf<EditRequest>(),
         {R"({"text":"t","action":"a","actionId":"b","params":{"targetLanguage":"de"},"instruction":"i","locale":"en","app":"x"})"}},
        {"AskResponse", decoderOf<AskResponse>(), {R"({"answer":"42"})"}},
        {"HandoffRedeemResponse", decoderOf<HandoffRedeemResponse>(),
         {R"({"accessToken":"a","refreshToken":"r","expiresIn":3600.5,"user":{"id":"u","email":"e"}})"}},
    };
}

int countValues(const QJsonValue& value)
{
    int count = 1;
    if (value.isObject()) {
        for (const QJsonValue& child : value.toObject())
            count += countValues(child);
    } else if (value.isArray()) {
        for (const QJsonValue& child : value.toArray())
            count += countValues(child);
    }
    return count;
}

// Rewrites the value at pre-order position `index` (counting down): replaced by what `change`
// gives, or left out of its parent when it gives nullopt.
using Change = std::function<std::optional<QJsonValue>(const QJsonValue&)>;

std::optional<QJsonValue> rewrite(const QJsonValue& value, int& index, const Change& change)
{
    if (index-- == 0)
        return change(value);
    if (value.isObject()) {
        QJsonObject object;
        const QJsonObject original = value.toObject();
        for (auto it = original.begin(); it != original.end(); ++it) {
            if (std::optional<QJsonValue> child = rewrite(it.value(), index, change))
                object.insert(it.key(), *child);
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& child : value.toArray()) {
            if (std::optional<QJsonValue> kept = rewrite(child, index, change))
                array.append(*kept);
        }
        return array;
    }
    return value;
}

class Mutator {
public:
    explicit Mutator(std::uint32_t seed)
        : random_(seed)
    {
    }

    QByteArray mutate(const QByteArray& fixture)
    {
        switch (below(4)) {
        case 0: return flipBytes(fixture);
        case 1: return fixture.first(below(static_cast<int>(fixture.size())));
        case 2: return changeTree(fixture, [](const QJsonValue&) { return std::nullopt; });
        default: return changeTree(fixture, [this](const QJsonValue&) { return std::optional(otherValue()); });
        }
    }

private:
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

    QByteArray flipBytes(QByteArray bytes)
    {
        for (int flips = 1 + below(3); flips > 0; --flips)
            bytes[below(static_cast<int>(bytes.size()))] = static_cast<char>(below(256));
        return bytes;
    }

    QByteArray changeTree(const QByteArray& fixture, const Change& change)
    {
        const QJsonValue root = QJsonDocument::fromJson(fixture).object();
        int index = below(countValues(root));
        const std::optional<QJsonValue> changed = rewrite(root, index, change);
        if (!changed)
            return {};
        return changed->isObject() ? test::compact(changed->toObject())
                                   : QJsonDocument(changed->toArray()).toJson(QJsonDocument::Compact);
    }

    QJsonValue otherValue()
    {
        const std::vector<QJsonValue> values = {
            QJsonValue(), 0, 1.5, -1e300, 9.3e18, u""_s, u"x"_s, u"2025-03-01T12:00:00"_s, true,
            QJsonArray(), QJsonObject(), QJsonArray{1, u"a"_s}, QJsonObject{{u"a"_s, 1}},
        };
        return values[below(static_cast<int>(values.size()))];
    }

    std::mt19937 random_;
};

TEST(WireDecodingFuzzTest, MutatedAnswersDecodeOrFailWithDecoding)
{
    Mutator mutator(20250301);
    for (const Decoder& decoder : decoders()) {
        SCOPED_TRACE(decoder.name);
        for (const QByteArray& fixture : decoder.fixtures) {
            ASSERT_NO_THROW(decoder.decode(fixture)) << "the fixture itself must decode";
            int failures = 0;
            for (int round = 0; round < kMutationsPerFixture; ++round) {
                const QByteArray mutated = mutator.mutate(fixture);
                try {
                    decoder.decode(mutated);
                } catch (const APIError& error) {
                    ASSERT_EQ(error.kind(), APIError::Kind::decoding) << mutated.toStdString();
                    ++failures;
                }
            }
            EXPECT_GT(failures, 0); // the mutations reach the decoder's checks
        }
    }
}

} // namespace
} // namespace ondrila
