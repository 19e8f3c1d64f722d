#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Helpers for tests against the sound server that scripts/test starts (PulseAudio, or PipeWire's
// PulseAudio server: tests/support/sound_server.h): null sinks "spk" (default sink) and "micsink",
// and the source "mic" remapped from micsink's monitor (default source). Tests change only what
// they add themselves.
namespace ondrila::test {

using namespace Qt::StringLiterals;

inline QString pactl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    const bool finished = process.waitForFinished(10000);
    EXPECT_TRUE(finished && process.exitCode() == 0)
        << "pactl " << arguments.join(u' ').toStdString() << ": "
        << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The names of the sources that clients' streams record from, one per stream (a remapped source's
// own stream on its master is left out).
inline QStringList recordingSources()
{
    QMap<QString, QString> sourceNames; // index -> name
    for (const QString& line : pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")})
                                   .split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() > 1)
            sourceNames.insert(fields[0], fields[1]);
    }
    QStringList names;
    for (const QString& line :
         pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")})
             .split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t'); // index, source, client, driver, format
        if (fields.size() > 2 && fields[2] != u"-")
            names.append(sourceNames.value(fields[1], fields[1]));
    }
    return names;
}

// A source of the test's own, "ondrila_test_mic" ("Test Microphone"), remapped from the
// monitor of a null sink "ondrila_test_sink"; unloaded with the object.
class TestSource {
public:
    static inline const QString name = QStringLiteral("ondrila_test_mic");
    static inline const QString sinkName = QStringLiteral("ondrila_test_sink");

    TestSource()
    {
        m_sinkModule = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                              u"sink_name="_s + sinkName});
        m_sourceModule = pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                                u"master="_s + sinkName + u".monitor"_s, u"source_name="_s + name,
                                QStringLiteral("source_properties='device.description=\"Test Microphone\"'")});
    }
    ~TestSource()
    {
        removeSource();
        if (!m_sinkModule.isEmpty())
            pactl({QStringLiteral("unload-module"), m_sinkModule});
    }

    // Takes the source away, as unplugging a microphone does.
    void removeSource()
    {
        if (!m_sourceModule.isEmpty())
            pactl({QStringLiteral("unload-module"), std::exchange(m_sourceModule, QString())});
    }

private:
    QString m_sinkModule;
    QString m_sourceModule;
};

// Plays a 440 Hz sine of amplitude 0.5 into a sink for a few seconds, so that the source fed by
// that sink records it; stops with the object.
class ToneFeeder {
public:
    explicit ToneFeeder(const QString& sink, int seconds = 5)
    {
        m_pacat.start(QStringLiteral("pacat"),
                      {QStringLiteral("--playback"), u"--device="_s + sink, QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=16000"), QStringLiteral("--channels=1")});
        EXPECT_TRUE(m_pacat.waitForStarted(5000));
        QByteArray tone;
        for (int i = 0; i < 16000 * seconds; ++i) {
            const auto sample = qint16(std::lround(16383 * std::sin(2 * std::numbers::pi * 440 * i / 16000.0)));
            tone.append(reinterpret_cast<const char*>(&sample), 2);
        }
        m_pacat.write(tone);
        m_pacat.closeWriteChannel();
        // Playing once the server lists its stream.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                return !pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
                            .isEmpty();
            },
            5000));
    }
    ~ToneFeeder()
    {
        m_pacat.kill();
        m_pacat.waitForFinished(5000);
    }

private:
    QProcess m_pacat;
};

} // namespace ondrila::test
