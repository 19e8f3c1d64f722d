#include "devserver/dev_fault_spec.h"
#include "devserver/dev_server.h"
#include "devserver/marker_tone.h"
#include "devserver/recognizer_choice.h"
#include "devserver/speech_recognizer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QSocketNotifier>
#include <QTextStream>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>

#include <sys/signalfd.h>
#include <unistd.h>

namespace {

constexpr quint16 kDefaultPort = 8787;

// Blocks SIGINT and SIGTERM and returns a descriptor that becomes readable when one arrives.
// Called before any thread starts, so every thread inherits the mask and no handler ever runs.
int blockQuitSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signalfd(-1, &signals, SFD_CLOEXEC | SFD_NONBLOCK);
}

std::optional<quint16> parsePort(const QString& text)
{
    bool ok = false;
    const uint port = text.toUInt(&ok);
    if (!ok || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

int fail(const QString& message)
{
    QTextStream(stderr) << "ondrila-devserver: " << message << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const int signalFd = blockQuitSignals();
    if (signalFd < 0)
        return fail(QStringLiteral("cannot watch for SIGINT and SIGTERM: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ondrila-devserver"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local account server for development and tests (listens on 127.0.0.1 only, and answers only "
                       "the user it runs as)."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 picks a free port (default %1).")
                                            .arg(kDefaultPort),
                                        QStringLiteral("N"), QString::number(kDefaultPort));
    parser.addOption(portOption);
    const QCommandLineOption transcriptOption(QStringLiteral("transcript"),
                                              QStringLiteral("What every transcription answers."), QStringLiteral("TEXT"));
    const QCommandLineOption answerChunkOption(
        QStringLiteral("answer-chunk"),
        QStringLiteral("One network chunk of the answer of v1/ai/ask; repeat for more."), QStringLiteral("TEXT"));
    const QCommandLineOption tokenOption(
        QStringLiteral("token"),
        QStringLiteral("For tests: a fixed bearer token accepted on v1 routes; repeat for more (by default only "
                       "the tokens of sign-ins are)."),
        QStringLiteral("TOKEN"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("A scripted answer for the next matching request; repeat for more. Comma-separated "
                       "items: path=P, status=N, delay=MS, retryAfter=V, serverTiming=V, answerBeforeBodyEnds, "
                       "stopReading, refuseSocket, noAnswer, and last body=TEXT."),
        QStringLiteral("SPEC"));
    const QCommandLineOption expectToneOption(
        QStringLiteral("expect-tone"),
        QStringLiteral("Answer 422 to a transcription whose audio holds less than MS milliseconds of a tone at HZ "
                       "(MS defaults to 500)."),
        QStringLiteral("HZ[:MS]"));
    const QCommandLineOption recognizerOption(
        QStringLiteral("recognizer"),
        QStringLiteral("What transcriptions answer: pocketsphinx, the English speech heard (the default when its model "
                       "is installed and neither --transcript nor --expect-tone is given), or script, the scripted transcript."),
        QStringLiteral("NAME"));
    parser.addOptions(
        {transcriptOption, answerChunkOption, tokenOption, faultOption, expectToneOption, recognizerOption});
    const QCommandLineOption urlSchemeOption(
        QStringLiteral("url-scheme"),
        QStringLiteral("The program's URL scheme the billing pages send the browser back to (default ondrila)."),
        QStringLiteral("SCHEME"));
    const QCommandLineOption billingSyncOption(
        QStringLiteral("billing-needs-sync"),
        QStringLiteral("A purchase shows in v1/me only once v1/billing/sync names its subscription."));
    const QCommandLineOption historyOption(
        QStringLiteral("history"),
        QStringLiteral("For tests: the account's history holds N earlier entries of varied length, one every five "
                       "hours back from now. Not with --state."),
        QStringLiteral("N"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"),
        QStringLiteral("Keep the account, its data and the sign-ins in a database in this folder across restarts "
                       "(refresh tokens as SHA-256 hashes only); without it everything stays in memory."),
        QStringLiteral("FOLDER"));
    parser.addOptions({urlSchemeOption, billingSyncOption, historyOption, stateOption});
    parser.process(app);

    const QString portText = parser.value(portOption);
    const std::optional<quint16> port = parsePort(portText);
    if (!port)
        return fail(QStringLiteral("invalid port \"%1\": expected a number from 0 to 65535").arg(portText));
    const ondrila::SpeechRecognizer::Model model = ondrila::SpeechRecognizer::debianModel();
    const ondrila::RecognizerChoice recognizerChoice =
        ondrila::chooseRecognizer(parser.value(recognizerOption), parser.isSet(transcriptOption),
                                  parser.isSet(expectToneOption), ondrila::SpeechRecognizer::isInstalled(model));
    if (!recognizerChoice.error.isEmpty())
        return fail(recognizerChoice.error);

    QSocketNotifier quitNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, [signalFd] {
        signalfd_siginfo info;
        while (read(signalFd, &info, sizeof info) == sizeof info) {
        }
        QCoreApplication::quit();
    });

    std::unique_ptr<ondrila::SpeechRecognizer> recognizer; // outlives the server, whose transcriptions use it
    ondrila::DevServer server;
    if (parser.isSet(transcriptOption))
        server.setTranscript(parser.value(transcriptOption));
    if (parser.isSet(answerChunkOption)) {
        QList<QByteArray> chunks;
        for (const QString& chunk : parser.values(answerChunkOption))
            chunks.append(chunk.toUtf8());
        server.setAnswerChunks(chunks);
    }
    if (parser.isSet(tokenOption))
        server.setAcceptedTokens(parser.values(tokenOption));
    for (const QString& spec : parser.values(faultOption)) {
        QString error;
        const std::optional<ondrila::DevFault> fault = ondrila::parseDevFault(spec, error);
        if (!fault)
            return fail(QStringLiteral("invalid --fault \"%1\": %2").arg(spec, error));
        server.pushFault(*fault);
    }
    if (parser.isSet(expectToneOption)) {
        const QString text = parser.value(expectToneOption);
        QString error;
        const std::optional<ondrila::MarkerTone> tone = ondrila::parseMarkerTone(text, error);
        if (!tone)
            return fail(QStringLiteral("invalid --expect-tone \"%1\": %2").arg(text, error));
        server.setExpectedTone(tone);
    }
    if (parser.isSet(urlSchemeOption))
        server.state().billing.urlScheme = parser.value(urlSchemeOption);
    server.state().billing.purchasesNeedSync = parser.isSet(billingSyncOption);
    if (parser.isSet(historyOption) && parser.isSet(stateOption))
        return fail(QStringLiteral("--history fills a History for tests; it is not given with --state"));
    if (parser.isSet(historyOption)) {
        bool valid = false;
        const int entries = parser.value(historyOption).toInt(&valid);
        if (!valid || entries < 0)
            return fail(QStringLiteral("invalid --history \"%1\": expected a number of entries").arg(parser.value(historyOption)));
        server.state().userData.fillHistory(entries, QDateTime::currentDateTimeUtc());
    }
    QString stateError;
    if (parser.isSet(stateOption) && !server.keepStateIn(parser.value(stateOption), stateError))
        return fail(QStringLiteral("cannot keep the state in %1: %2").arg(parser.value(stateOption), stateError));
    const ondrila::DevServer::ListenResult listening = server.listen(*port);
    if (!listening.ok())
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(*port).arg(listening.error));
    if (recognizerChoice.mode == ondrila::RecognizerChoice::Mode::PocketSphinx) {
        QString error;
        recognizer = ondrila::SpeechRecognizer::load(model, {}, error);
        if (!recognizer)
            return fail(error);
        server.setRecognizer(recognizer.get());
    }
    QTextStream(stderr) << "ondrila-devserver: " << recognizerChoice.said << Qt::endl;

    QTextStream(stdout) << "ondrila-devserver listening on http://127.0.0.1:" << listening.port << Qt::endl;
    const int exitCode = app.exec();
    if (recognizer && !recognizer->isLoaded())
        (void)recognizer.release(); // a model still loading cannot be stopped; the process ends around it
    return exitCode;
}
