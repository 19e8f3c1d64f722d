#pragma once

#include "app/pages/custom_action_editor.h"
#include "app/pages/reorder_sheet.h"
#include "core/api/user_action.h"
#include "core/async/job.h"
#include "ui/design/ondrila_button.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

namespace ondrila {

class ActionToggleRow;
class ActionsStore;
class AppEnvironment;
class PopoverPreview;
class SettingsSection;

// The Quick Actions page: the built-in actions of the catalogue and the user's own, each with its
// switch, the user's with Edit… and Delete, a live preview of the popover, and the editor and
// reorder sheets. Every change goes through the store; a refused switch or delete shows the
// page's alert, with the store's lists already put back. Showing the page while signed in, and
// each change of the signed-in state while shown, refreshes the store; hiding the page stops it.
// Signed out, the page shows what the store holds but takes no input.
class ActionsView : public QWidget {
    Q_OBJECT

public:
    struct Services {
        ActionsStore& store;
        std::function<bool()> isSignedIn;
    };

    explicit ActionsView(Services services, QWidget* parent = nullptr);
    ~ActionsView() override;

    // The page on the program's graph, following the account model's signed-in state.
    static ActionsView* make(AppEnvironment& environment);

    // Starts the refresh again when the signed-in state differs from the last run's.
    void signedInChanged();

    // The actions of the page's controls.
    void openEditor(std::optional<UserAction> editing);
    void openReorder();
    void setBuiltinEnabled(const QString& builtinID, bool enabled);
    void setActionEnabled(const QString& actionID, bool enabled);
    void askDelete(const UserAction& action);
    void confirmDelete();

    bool isRefreshRunning() const { return m_refresh.isActive(); }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    const std::optional<UserAction>& deleting() const { return m_deleting; }

    QWidget* content() const { return m_content; }
    OndrilaButton* reorderButton() const { return m_reorder; }
    OndrilaButton* newActionButton() const { return m_newAction; }
    PopoverPreview* preview() const { return m_preview; }
    SettingsSection* yourActions() const { return m_yourActions; }
    SettingsSection* library() const { return m_library; }
    // The "New Action" of the empty "Your actions"; none while the user has actions of their own.
    OndrilaButton* emptyNewActionButton() const { return m_emptyNewAction; }
    ActionToggleRow* customRow(const QString& id) const;
    ActionToggleRow* libraryRow(const QString& id) const;
    CustomActionEditor* editor() const { return m_editor; }
    ReorderSheet* reorderSheet() const { return m_reorderSheet; }
    QMessageBox* deleteConfirmation() const { return m_confirmation; }
    // Shown while errorMessage holds a message.
    QMessageBox* alert() const { return m_alert; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QCoro::Task<> runRefresh(ActionsStore* store, bool signedIn, std::stop_token stop);
    static QCoro::Task<> perform(QPointer<ActionsView> self, QCoro::Task<> operation);

    void startRefresh();
    void render();
    void renderCustomRows();
    void renderLibraryRows();
    void showError(const QString& message);

    ActionsStore& m_store;
    std::function<bool()> m_isSignedIn;

    // View state.
    std::optional<UserAction> m_deleting;
    std::optional<QString> m_errorMessage;

    Job<> m_refresh;
    std::optional<bool> m_refreshedSignedIn; // the signed-in state of the last refresh run

    QWidget* m_content;
    OndrilaButton* m_reorder;
    OndrilaButton* m_newAction;
    PopoverPreview* m_preview;
    SettingsSection* m_yourActions;
    SettingsSection* m_library;
    QPointer<QWidget> m_emptyRow;
    QPointer<OndrilaButton> m_emptyNewAction;
    std::map<QString, QPointer<ActionToggleRow>> m_customRows;
    std::map<QString, QPointer<ActionToggleRow>> m_libraryRows;
    QPointer<CustomActionEditor> m_editor;
    QPointer<ReorderSheet> m_reorderSheet;
    QPointer<QMessageBox> m_confirmation;
    QPointer<QMessageBox> m_alert;
};

} // namespace ondrila
