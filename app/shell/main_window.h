#pragma once

#include <QWidget>

#include <functional>

namespace ondrila {

// The main window ("main"): "Ondrila", 1120 by 760. Closing it only hides it; the program stays in
// the tray. Its "Quit Ondrila" command (Ctrl+Q) hides it too unless a quit handler is set. Its
// pages come with the window's own frame.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Shows the window (again) and brings it forward.
    void present();
    // What "Quit Ondrila" does instead of hiding the window.
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> m_quit;
};

} // namespace ondrila
