#include "devserver/marker_tone.h"

#include "tests/support/pcm_signal.h"

#include <gtest/gtest.h>

namespace ondrila {
namespace {

constexpr double kMarkerToneHz = 1000.0;

TEST(MarkerToneTest, MeasuresHowLongTheAudioHoldsTheTone)
{
    struct Row {
        const char* name;
        QByteArray pcm;
        qint64 expectedMs; // within one 20 ms block
    };
    const auto noise = noiseSource(-24.0);
    const std::vector<Row> rows = {
        {"one second of the tone", tonePcm(1000, kMarkerToneHz), 1000},
        {"silence", silencePcm(1000), 0},
        {"white noise", pcmOf(1000, noiseSource(-10.0)), 0},
        {"a tone at another frequency", tonePcm(1000, 440.0), 0},
        {"a quiet tone at -30 dBFS", tonePcm(1000, kMarkerToneHz, -30.0), 1000},
        {"a tone below the quiet floor", tonePcm(1000, kMarkerToneHz, -60.0), 0},
        {"a tone with moderate noise",
         pcmOf(1000, [&](int n) { return sineAt(n, kMarkerToneHz, -12.0) + noise(n); }), 1000},
        {"a tone slightly off pitch, its level swelling and fading",
         pcmOf(1000, [](int n) { return (0.7 + 0.3 * std::sin(n / 2000.0)) * sineAt(n, 1006.0, -6.0); }), 1000},
        {"voiced harmonics at 130 Hz",
         pcmOf(1000,
               [](int n) {
                   double sum = 0.0;
                   for (int k = 1; k * 130 < 4000; ++k)
                       sum += sineAt(n, 130.0 * k, -12.0) / k;
                   return sum;
               }),
         0},
        {"an odd byte count", tonePcm(1000, kMarkerToneHz) + '\x7f', 1000},
        {"0.3 s of tone between silences", silencePcm(210) + tonePcm(300, kMarkerToneHz) + silencePcm(490), 300},
        {"less than one block", tonePcm(19, kMarkerToneHz), 0},
        {"nothing", QByteArray(), 0},
        {"one byte", QByteArray(1, '\x7f'), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(measureToneMs(row.pcm, kMarkerToneHz), row.expectedMs, 20);
    }
}

TEST(MarkerToneTest, ReadsItsCommandLineForm)
{
    struct Row {
        QString text;
        MarkerTone tone;
    };
    const std::vector<Row> rows = {
        {QStringLiteral("1000"), {.frequencyHz = 1000.0, .minimumMs = 500}},
        {QStringLiteral("1000:300"), {.frequencyHz = 1000.0, .minimumMs = 300}},
        {QStringLiteral("440.5:0"), {.frequencyHz = 440.5, .minimumMs = 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        QString error;
        const std::optional<MarkerTone> tone = parseMarkerTone(row.text, error);
        ASSERT_TRUE(tone.has_value()) << error.toStdString();
        EXPECT_EQ(tone->frequencyHz, row.tone.frequencyHz);
        EXPECT_EQ(tone->minimumMs, row.tone.minimumMs);
    }
}

TEST(MarkerToneTest, RefusesWhatItCannotRead)
{
    const QString badFrequency = QStringLiteral("frequency \"%1\" is not a number of hertz above 0 and below 8000");
    const QString badDuration = QStringLiteral("duration \"%1\" is not a whole number of milliseconds");
    const std::vector<std::pair<QString, QString>> rows = {
        {QString(), badFrequency.arg(QString())},
        {QStringLiteral("abc"), badFrequency.arg(QStringLiteral("abc"))},
        {QStringLiteral(":300"), badFrequency.arg(QString())},
        {QStringLiteral("0"), badFrequency.arg(QStringLiteral("0"))},
        {QStringLiteral("-5"), badFrequency.arg(QStringLiteral("-5"))},
        {QStringLiteral("8000"), badFrequency.arg(QStringLiteral("8000"))},
        {QStringLiteral("nan"), badFrequency.arg(QStringLiteral("nan"))},
        {QStringLiteral("1000:"), badDuration.arg(QString())},
        {QStringLiteral("1000:-1"), badDuration.arg(QStringLiteral("-1"))},
        {QStringLiteral("1000:1.5"), badDuration.arg(QStringLiteral("1.5"))},
        {QStringLiteral("1000:300:2"), QStringLiteral("expected HZ or HZ:MS")},
    };
    for (const auto& [text, expectedError] : rows) {
        SCOPED_TRACE(text.toStdString());
        QString error;
        EXPECT_FALSE(parseMarkerTone(text, error).has_value());
        EXPECT_EQ(error, expectedError);
    }
}

} // namespace
} // namespace ondrila
