// The least a Qt Widgets tray program does, for the benchmarks to measure the program beside: a
// tray icon and nothing else, and a window of a given size with a line of text in it, opened when
// the program is launched again. The second launch hands over to the running one as the program's
// does, through the same single-instance socket (one of its own) before it makes an application
// object, and ends.
// Usage: ondrila-reference-app [--report-ready] [--window WIDTHxHEIGHT]
#include "platform/desktop/local/local_single_instance.h"
#include "platform/desktop/local/private_runtime_folder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>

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
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--window")); at >= 0 && at + 1 < arguments.size()) {
        const QStringList parts = arguments.at(at + 1).split(u'x');
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    QLabel window(QStringLiteral("A window of the reference program"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(size);
    QObject::connect(&instance, &ondrila::SingleInstance::messagesReceived, [&] {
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
