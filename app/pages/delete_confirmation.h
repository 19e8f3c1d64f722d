#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace ondrila {

// The question before a custom action is deleted: "Delete “<name>”?", why it matters, and
// "Delete Action" beside "Cancel"; window-modal, texts plain. `onConfirm` runs on "Delete Action".
QMessageBox* makeDeleteConfirmation(std::function<void()> onConfirm, QWidget* parent);
// Asks about the action of that name.
void askToDelete(QMessageBox& confirmation, const QString& name);

} // namespace ondrila
