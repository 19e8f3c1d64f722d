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
    QObject::connect(confirm, &QAbstractButton::clicked, parent, std::move(onConfirm));
    return confirmation;
}

void askToDelete(QMessageBox& confirmation, const QString& name)
{
    confirmation.setText(ActionsTexts::deleteTitle(name));
    confirmation.open();
}

} // namespace ondrila
