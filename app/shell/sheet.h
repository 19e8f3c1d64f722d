#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>

namespace ondrila {

// One sheet: a window-modal dialog over a window, shown while its flag says so. Closing it by
// hand (Escape, the window manager) calls `closed`, which clears the flag.
class Sheet : public QObject {
    Q_OBJECT

public:
    // `make` builds the content, without a parent; none leaves the sheet empty.
    Sheet(QWidget& window, QString title, std::function<QWidget*()> make, std::function<void()> closed,
          QObject* parent = nullptr);
    ~Sheet() override;

    // Opens or closes the dialog to match.
    void follow(bool shown);
    QDialog* dialog() const { return m_dialog; }

private:
    void close();

    QWidget& m_window;
    const QString m_title;
    const std::function<QWidget*()> m_make;
    const std::function<void()> m_closed;
    QPointer<QDialog> m_dialog;
};

} // namespace ondrila
