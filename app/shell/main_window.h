#pragma once

#include <QWidget>

namespace ondrila {

// The main window ("main"): "Ondrila", 1120 by 760. Closing it, and Ctrl+Q in it, only hide it;
// the program stays in the tray. Its pages come with the window's own frame.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Shows the window (again) and brings it forward.
    void present();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace ondrila
