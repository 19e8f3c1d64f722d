#include "app/shell/sheet.h"

#include <QVBoxLayout>

namespace ondrila {

Sheet::Sheet(QWidget& window, QString title, std::function<QWidget*()> make, std::function<void()> closed,
             QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_title(std::move(title))
    , m_make(std::move(make))
    , m_closed(std::move(closed))
{
}

Sheet::~Sheet()
{
    delete m_dialog.data();
}

void Sheet::follow(bool shown)
{
    if (shown == bool(m_dialog))
        return;
    if (!shown) {
        QDialog* dialog = m_dialog;
        close();
        dialog->hide();
        return;
    }
    auto* dialog = new QDialog(&m_window);
    dialog->setWindowTitle(m_title);
    dialog->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_make) {
        if (QWidget* content = m_make())
            layout->addWidget(content);
    }
    m_dialog = dialog;
    // Closed by the user: the dialog goes, then the flag follows.
    connect(dialog, &QDialog::finished, this, [this] {
        close();
        m_closed();
    });
    dialog->open();
}

void Sheet::close()
{
    QDialog* dialog = m_dialog;
    m_dialog = nullptr;
    dialog->disconnect(this);
    dialog->deleteLater();
}

} // namespace ondrila
