#pragma once

#include "app/pages/custom_action_form.h"
#include "app/pages/sheet_dialog.h"
#include "core/api/user_action.h"
#include "ui/design/change_fade.h"

#include <QCoro/QCoroTask>
#include <QMessageBox>
#include <QPointer>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace ondrila {

class ActionChipLabel;
class ActionsStore;
class LineLimitedLabel;
class OndrilaButton;
class SymbolPicker;
class TextLabel;

// The sheet in which the user writes a Quick Action of their own ("New Quick Action") or changes
// or deletes one ("Edit Quick Action"): a name cut at its limit while typed, an icon, an
// instruction with its counter, six examples and a live chip preview. It saves or deletes through
// the store and closes itself after a success or "Cancel"; a failure shows in red by the buttons
// and keeps the input. A save or delete runs on after the sheet closed.
class CustomActionEditor : public SheetDialog {
    Q_OBJECT

public:
    static constexpr QSize sheetSize {520, 600};
    static constexpr int padding = 32;
    static constexpr int groupSpacing = 24;
    static constexpr int instructionHeight = 76;
    static constexpr qreal chipBorderWidth = 1.5;

    // Edits `editing` when given, else writes a new action.
    CustomActionEditor(ActionsStore& store, std::optional<UserAction> editing, QWidget* parent = nullptr);

    bool isEditing() const { return m_editing.has_value(); }
    const CustomActionForm& form() const { return m_form; }
    bool isSaving() const { return m_isSaving; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    void useExample(const CustomActionExample& example);
    void save();
    // Opens the delete confirmation (edit mode).
    void askDelete();
    void confirmDelete();

    QLineEdit* nameField() const { return m_name; }
    QPlainTextEdit* instructionField() const { return m_instruction; }
    SymbolPicker* symbolPicker() const { return m_symbols; }
    ActionChipLabel* chip() const { return m_chip; }
    // The chip's change to a new name.
    ChangeFade& chipChange() { return *m_chipChange; }
    TextLabel* titleLabel() const { return m_title; }
    TextLabel* counter() const { return m_counter; }
    const std::vector<OndrilaButton*>& exampleButtons() const { return m_examples; }
    OndrilaButton* deleteButton() const { return m_delete; } // none when writing a new action
    OndrilaButton* cancelButton() const { return m_cancel; }
    OndrilaButton* saveButton() const { return m_save; }
    LineLimitedLabel* errorLabel() const { return m_error; }
    QMessageBox* deleteConfirmation() const { return m_confirmation; }

protected:
    void defaultAction() override;

private:
    static QCoro::Task<> runSave(QPointer<CustomActionEditor> self, ActionsStore* store,
                                 std::optional<QString> id, CustomActionForm form);
    static QCoro::Task<> runDelete(QPointer<CustomActionEditor> self, ActionsStore* store, QString id);

    void setName(const QString& name);
    void finished(bool succeeded, const QString& failure);
    void render();

    ActionsStore& m_store;
    std::optional<UserAction> m_editing;
    CustomActionForm m_form;
    bool m_isSaving = false;
    std::optional<QString> m_errorMessage;

    TextLabel* m_title;
    ActionChipLabel* m_chip;
    std::unique_ptr<ChangeFade> m_chipChange;
    QLineEdit* m_name;
    SymbolPicker* m_symbols;
    TextLabel* m_counter;
    QPlainTextEdit* m_instruction;
    std::vector<OndrilaButton*> m_examples;
    OndrilaButton* m_delete = nullptr;
    LineLimitedLabel* m_error;
    OndrilaButton* m_cancel;
    OndrilaButton* m_save;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace ondrila
