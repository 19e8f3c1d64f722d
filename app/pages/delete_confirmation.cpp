#include "app/pages/delete_confirmation.h"

#include "app/pages/actions_texts.h"

#include <QMessageBox>
#include <QPushButton>

namespace ondrila {

QMessageBox* makeDeleteConfirmation(std::function<void()> onConfirm, QWidget* parent)
{
    auto* confirmation = new QMessageBox(QMessageBox::Warning, ActionsTexts::deleteAction(), QString(), QMessageBox::Cancel, parent);
    confirmation->setTextFormat(Qt::PlainText);
    confirmation->setWindowModality(Qt::WindowModal);
    confirmation->setInformativeText(ActionsTexts::deleteMessage());
    QPushButton* confirm = confirmation->addButton(ActionsTexts::deleteAction(), QMessageBox::DestructiveRole);
    confirm->setAccessibleName(ActionsTexts::deleteAction());
    // Before the box closes, which may clear what it asked about.
    QObject::connect(confirmation, &QMessageBox::buttonClicked, parent,
                     [confirm, onConfirm = std::move(onConfirm)](QAbstractButton* clicked) {
                         if (clicked == confirm)
                             onConfirm();
                     });
    return confirmation;
}

void askToDelete(QMessageBox& confirmation, const QString& name)
{
    confirmation.setText(ActionsTexts::deleteTitle(name));
    confirmation.open();
}

} // namespace ondrila
