#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QVBoxLayout;
class QWidget;

namespace ondrila {

// The frame every main-window page shares: a vertical scroll view filling the page, holding a
// column at most maxColumnWidth wide plus its padding, centred, that starts with the page's title
// over its subtitle.
struct PageFrame {
    static constexpr int maxColumnWidth = 680;
    static constexpr int horizontalPadding = 40;
    static constexpr int verticalPadding = 32;
    static constexpr int sectionSpacing = 32;
    static constexpr int titleSize = 26;

    QWidget* content; // everything the scroll view shows
    QWidget* column; // the parent of the column's widgets
    QVBoxLayout* layout; // the column, sectionSpacing apart

    // Builds the frame into the empty `page`.
    static PageFrame make(QWidget& page);
    // The title over the subtitle, 4 points apart.
    static QVBoxLayout* titles(const QString& title, const QString& subtitle, QWidget* parent);
};

// The page's error alert: `title` over the message, one "OK"; window-modal, texts plain.
QMessageBox* makePageAlert(const QString& title, std::function<void()> onClosed, QWidget* parent);
// Shows the message in the alert, opening it unless it is open.
void showPageAlert(QMessageBox& alert, const QString& message);

} // namespace ondrila
