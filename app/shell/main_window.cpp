#include "app/shell/main_window.h"

#include <QCloseEvent>
#include <QAction>

namespace ondrila {

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Ondrila"));
    resize(1120, 760);
    auto* quit = new QAction(QStringLiteral("Quit Ondrila"), this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    connect(quit, &QAction::triggered, this, [this] {
        if (m_quit)
            m_quit();
        else
            hide();
    });
    addAction(quit);
}

void MainWindow::present()
{
    show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    hide();
}

} // namespace ondrila
