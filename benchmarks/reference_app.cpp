// The least a Qt Widgets tray program does, for the benchmarks to measure the program beside: a
// tray icon and nothing else, and a window of a given size opened when the program is launched
// again. The second launch hands over to the running one as the program's does, through the same
// single-instance socket (one of its own) before it makes an application object, and ends.
// With --history, the window asks the account server for a page of History as it opens (as the
// program's Home does) and shows the first three entries, one line each, once they have arrived;
// without it, a line of text. With --report-ready it prints "ready <ms> ms" once its event loop
// runs, and "entries <n>" once it has shown n entries.
// Usage: ondrila-reference-app [--report-ready] [--window WIDTHxHEIGHT] [--history URL TOKEN]
#include "platform/desktop/local/local_single_instance.h"
#include "platform/desktop/local/private_runtime_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

constexpr int shownEntries = 3;

// The value after `option`, empty when there is none.
QString valueOf(const QStringList& arguments, const QString& option, int offset = 1)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + offset < arguments.size() ? arguments.at(at + offset) : QString();
}

// Shows the first entries of a History page in `column`, one elided line each; returns how many.
qsizetype showEntries(const QByteArray& body, QWidget& window, QVBoxLayout& column)
{
    const QJsonArray items = QJsonDocument::fromJson(body).object().value(QStringLiteral("items")).toArray();
    const qsizetype shown = std::min<qsizetype>(items.size(), shownEntries);
    for (qsizetype index = 0; index < shown; ++index) {
        const QString text = items.at(index).toObject().value(QStringLiteral("output")).toString();
        auto* line = new QLabel(&window);
        line->setText(line->fontMetrics().elidedText(text.simplified(), Qt::ElideRight, window.width() - 40));
        column.insertWidget(column.count() - 1, line);
    }
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const std::optional<QString> folder = ondrila::privateRuntimeFolder();
    if (!folder) {
        std::fprintf(stderr, "ondrila-reference-app: no private runtime folder\n");
        return 1;
    }
    const QString socketPath = *folder + QStringLiteral("/reference-app");
    const QStringList open {QStringLiteral("open")};
    if (ondrila::LocalSingleInstance(socketPath).send(open))
        return 0;

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments().mid(1);
    ondrila::LocalSingleInstance instance(socketPath);
    if (!instance.claim())
        return instance.send(open) ? 0 : 1;

    QSize size(800, 560);
    if (const QStringList parts = valueOf(arguments, QStringLiteral("--window")).split(u'x'); parts.size() == 2)
        size = QSize(parts[0].toInt(), parts[1].toInt());
    const bool reportReady = arguments.contains(QStringLiteral("--report-ready"));
    const QUrl history(valueOf(arguments, QStringLiteral("--history")));
    const QByteArray token = valueOf(arguments, QStringLiteral("--history"), 2).toUtf8();

    QWidget window;
    window.resize(size);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(history.isEmpty() ? QStringLiteral("A window of the reference program")
                                                   : QStringLiteral("Recent"),
                                 &window));
    column->addStretch(1);
    QNetworkAccessManager network;
    bool asked = false;
    QObject::connect(&instance, &ondrila::SingleInstance::messagesReceived, [&] {
        if (!history.isEmpty() && !asked) {
            asked = true;
            QNetworkRequest request(history);
            request.setRawHeader("Authorization", "Bearer " + token);
            QNetworkReply* reply = network.get(request);
            QObject::connect(reply, &QNetworkReply::finished, &window, [&, reply] {
                reply->deleteLater();
                if (reply->error() != QNetworkReply::NoError)
                    std::fprintf(stderr, "ondrila-reference-app: %s\n", qPrintable(reply->errorString()));
                const qsizetype shown = showEntries(reply->readAll(), window, *column);
                if (reportReady) {
                    std::printf("entries %lld\n", static_cast<long long>(shown));
                    std::fflush(stdout);
                }
            });
        }
        window.show();
        window.raise();
        window.activateWindow();
    });

    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(60, 90, 200));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(pixmap.rect().adjusted(4, 4, -4, -4));
    }
    QSystemTrayIcon tray {QIcon(pixmap)};
    tray.show();
    if (reportReady) {
        QTimer::singleShot(0, [&sinceStart] {
            std::printf("ready %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    return QApplication::exec();
}
