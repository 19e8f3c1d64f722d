// The least a Qt Widgets tray program does, for the benchmarks to measure the program beside: a
// tray icon and nothing else, and a window of a given size with a line of text in it, opened when
// the program is launched again (the second launch hands over through a local socket and ends).
// Usage: ondrila-reference-app [--report-ready] [--window WIDTHxHEIGHT]
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments().mid(1);

    const QString name = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                         + QStringLiteral("/ondrila-reference-app");
    QLocalSocket running;
    running.connectToServer(name);
    if (running.waitForConnected(1000)) {
        running.write("open");
        return running.waitForBytesWritten(1000) ? 0 : 1;
    }
    QLocalServer::removeServer(name);
    QLocalServer server;
    if (!server.listen(name)) {
        std::fprintf(stderr, "ondrila-reference-app: cannot listen on %s\n", qPrintable(name));
        return 1;
    }

    QSize size(800, 560);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--window")); at >= 0 && at + 1 < arguments.size()) {
        const QStringList parts = arguments.at(at + 1).split(u'x');
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    QLabel window(QStringLiteral("A window of the reference program"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(size);
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* socket = server.nextPendingConnection())
            socket->deleteLater();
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
    if (arguments.contains(QStringLiteral("--report-ready"))) {
        QTimer::singleShot(0, [&sinceStart] {
            std::printf("ready %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
            std::fflush(stdout);
        });
    }
    return QApplication::exec();
}
