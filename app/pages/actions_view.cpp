#include "app/pages/actions_view.h"

#include "app/pages/actions_texts.h"
#include "app/pages/custom_action_editor.h"
#include "app/pages/delete_confirmation.h"
#include "app/pages/page_frame.h"
#include "app/pages/popover_preview.h"
#include "app/pages/reorder_sheet.h"
#include "app/shell/app_environment.h"
#include "core/api/api_error.h"
#include "core/auth/auth_model.h"
#include "core/stores/actions_store.h"
#include "ui/design/action_toggle_row.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/settings_section.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QMessageBox>
#include <QShowEvent>

namespace ondrila {

namespace {

std::optional<UserAction> findAction(const QList<UserAction>& actions, const QString& id)
{
    for (const UserAction& action : actions) {
        if (action.id == id)
            return action;
    }
    return std::nullopt;
}

ActionToggleRow::Data customRowData(const UserAction& action, const QList<UserAction>& mine)
{
    const std::optional<UserAction> own = findAction(mine, action.id);
    return {action.symbol, action.label, action.instruction.value_or(QString()), own && own->enabled};
}

} // namespace

ActionsView::ActionsView(Services services, QWidget* parent)
    : QWidget(parent)
    , m_store(services.store)
    , m_isSignedIn(std::move(services.isSignedIn))
{
    const PageFrame frame = PageFrame::make(*this);
    m_content = frame.content;
    QWidget* columnWidget = frame.column;
    QVBoxLayout* column = frame.layout;

    auto* header = new QHBoxLayout;
    header->addLayout(PageFrame::titles(ActionsTexts::title(), ActionsTexts::subtitle(), columnWidget), 1);
    m_reorder = new OndrilaButton({ActionsTexts::reorder(), {}, ButtonStyle::secondary}, columnWidget);
    m_reorder->setAccessibleName(ActionsTexts::reorder());
    connect(m_reorder, &QAbstractButton::clicked, this, &ActionsView::openReorder);
    header->addWidget(m_reorder, 0, Qt::AlignTop);
    m_newAction = new OndrilaButton({ActionsTexts::newAction(), QStringLiteral("plus"), ButtonStyle::primary}, columnWidget);
    m_newAction->setAccessibleName(ActionsTexts::newAction());
    connect(m_newAction, &QAbstractButton::clicked, this, [this] { openEditor(std::nullopt); });
    header->addWidget(m_newAction, 0, Qt::AlignTop);
    column->addLayout(header);

    m_preview = new PopoverPreview(columnWidget);
    column->addWidget(m_preview);

    m_yourActions = new SettingsSection({ActionsTexts::yourActions(), ActionsTexts::yourActionsFooter()}, {}, columnWidget);
    column->addWidget(m_yourActions);
    m_library = new SettingsSection({ActionsTexts::library(), std::nullopt}, {}, columnWidget);
    column->addWidget(m_library);
    column->addStretch(1);

    connect(&m_store, &ActionsStore::mineChanged, this, &ActionsView::render);
    connect(&m_store, &ActionsStore::libraryChanged, this, &ActionsView::render);
    render();
}

ActionsView::~ActionsView()
{
    m_refresh.cancel();
}

ActionsView* ActionsView::make(AppEnvironment& environment)
{
    AuthModel& auth = environment.auth();
    auto* view = new ActionsView({environment.actions(), [&auth] { return auth.isSignedIn(); }});
    connect(&auth, &AuthModel::statusChanged, view, &ActionsView::signedInChanged);
    return view;
}

void ActionsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        startRefresh();
}

void ActionsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        m_refresh.cancel();
        m_refreshedSignedIn.reset();
    }
}

void ActionsView::signedInChanged()
{
    m_content->setEnabled(m_isSignedIn());
    if (isVisible() && m_refreshedSignedIn != m_isSignedIn())
        startRefresh();
}

void ActionsView::startRefresh()
{
    m_refresh.cancel();
    const bool signedIn = m_isSignedIn();
    m_refreshedSignedIn = signedIn;
    m_content->setEnabled(signedIn);
    m_refresh.start([this, signedIn](std::stop_token stop) { return runRefresh(&m_store, signedIn, std::move(stop)); });
}

QCoro::Task<> ActionsView::runRefresh(ActionsStore* store, bool signedIn, std::stop_token stop)
{
    if (signedIn)
        co_await store->refresh(stop);
}

QCoro::Task<> ActionsView::perform(QPointer<ActionsView> self, QCoro::Task<> operation)
{
    std::optional<QString> message;
    try {
        co_await std::move(operation);
    } catch (...) {
        message = APIError::wrapping(std::current_exception()).userMessage();
    }
    if (!self)
        co_return;
    // A refused switch the store never changed still shows the switch as flipped: draw it again.
    self->render();
    if (message)
        self->showError(*message);
}

void ActionsView::openEditor(std::optional<UserAction> editing)
{
    if (m_editor)
        return;
    auto* editor = new CustomActionEditor(m_store, std::move(editing), this);
    m_editor = editor;
    connect(editor, &QDialog::finished, this, [this, editor] {
        m_editor = nullptr;
        editor->deleteLater();
    });
    editor->open();
}

void ActionsView::openReorder()
{
    if (m_reorderSheet)
        return;
    auto* sheet = new ReorderSheet(m_store, this);
    m_reorderSheet = sheet;
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        m_reorderSheet = nullptr;
        sheet->deleteLater();
    });
    sheet->open();
}

void ActionsView::setBuiltinEnabled(const QString& builtinID, bool enabled)
{
    QCoro::Task<> switching = perform(QPointer<ActionsView>(this), m_store.setBuiltinEnabled(enabled, builtinID));
    Q_UNUSED(switching);
}

void ActionsView::setActionEnabled(const QString& actionID, bool enabled)
{
    QCoro::Task<> switching = perform(QPointer<ActionsView>(this), m_store.setActionEnabled(enabled, actionID));
    Q_UNUSED(switching);
}

void ActionsView::askDelete(const UserAction& action)
{
    m_deleting = action;
    if (!m_confirmation) {
        m_confirmation = makeDeleteConfirmation([this] { confirmDelete(); }, this);
        connect(m_confirmation, &QMessageBox::finished, this, [this] { m_deleting.reset(); });
    }
    askToDelete(*m_confirmation, action.label);
}

void ActionsView::confirmDelete()
{
    if (!m_deleting)
        return;
    const QString id = m_deleting->id;
    m_deleting.reset();
    QCoro::Task<> deleting = perform(QPointer<ActionsView>(this), m_store.deleteAction(id));
    Q_UNUSED(deleting);
}

ActionToggleRow* ActionsView::customRow(const QString& id) const
{
    const auto found = m_customRows.find(id);
    return found == m_customRows.end() ? nullptr : found->second.data();
}

ActionToggleRow* ActionsView::libraryRow(const QString& id) const
{
    const auto found = m_libraryRows.find(id);
    return found == m_libraryRows.end() ? nullptr : found->second.data();
}

void ActionsView::render()
{
    m_reorder->setEnabled(m_store.enabledActions().size() >= 2);
    m_preview->setItems(m_store.popoverItems());
    renderCustomRows();
    renderLibraryRows();
}

void ActionsView::renderCustomRows()
{
    const QList<UserAction> custom = m_store.customActions();
    std::vector<QWidget*> rows;
    if (custom.isEmpty()) {
        if (!m_emptyRow) {
            m_emptyRow = new QWidget;
            auto* layout = new QHBoxLayout(m_emptyRow);
            layout->setContentsMargins(16, 12, 16, 12);
            layout->addWidget(new TextLabel({TextStyle::body, {}, ForegroundStyle::secondary, true}, ActionsTexts::makeOne(), m_emptyRow), 1);
            m_emptyNewAction = new OndrilaButton({ActionsTexts::newAction(), {}, ButtonStyle::inset}, m_emptyRow);
            m_emptyNewAction->setAccessibleName(ActionsTexts::newAction());
            connect(m_emptyNewAction, &QAbstractButton::clicked, this, [this] { openEditor(std::nullopt); });
            layout->addWidget(m_emptyNewAction, 0, Qt::AlignVCenter);
        }
        rows.push_back(m_emptyRow);
    }
    if (!custom.isEmpty()) { // the section deletes the offer
        m_emptyRow = nullptr;
        m_emptyNewAction = nullptr;
    }
    std::map<QString, QPointer<ActionToggleRow>> kept;
    for (const UserAction& action : custom) {
        const ActionToggleRow::Data data = customRowData(action, m_store.mine());
        ActionToggleRow* row = customRow(action.id);
        if (row) {
            row->setData(data);
        } else {
            const QString id = action.id;
            row = new ActionToggleRow(
                data,
                {.setIsOn = [this, id](bool isOn) { setActionEnabled(id, isOn); },
                 .onEdit =
                     [this, id] {
                         if (const std::optional<UserAction> action = findAction(m_store.mine(), id))
                             openEditor(*action);
                     },
                 .onDelete =
                     [this, id] {
                         if (const std::optional<UserAction> action = findAction(m_store.mine(), id))
                             askDelete(*action);
                     }});
        }
        kept[action.id] = row;
        rows.push_back(row);
    }
    m_customRows = std::move(kept);
    m_yourActions->setRows(std::move(rows)); // deletes the rows left out, the empty row among them
}

void ActionsView::renderLibraryRows()
{
    std::vector<QWidget*> rows;
    std::map<QString, QPointer<ActionToggleRow>> kept;
    for (const QuickAction& action : m_store.library()) {
        const ActionToggleRow::Data data {action.symbol, action.label, action.summary, m_store.isEnabled(action.id)};
        ActionToggleRow* row = libraryRow(action.id);
        if (row) {
            row->setData(data);
        } else {
            const QString id = action.id;
            row = new ActionToggleRow(data, {.setIsOn = [this, id](bool isOn) { setBuiltinEnabled(id, isOn); }});
        }
        kept[action.id] = row;
        rows.push_back(row);
    }
    m_libraryRows = std::move(kept);
    m_library->setRows(std::move(rows));
}

void ActionsView::showError(const QString& message)
{
    m_errorMessage = message;
    if (!m_alert)
        m_alert = makePageAlert(ActionsTexts::alertTitle(), [this] { m_errorMessage.reset(); }, this);
    showPageAlert(*m_alert, message);
}

} // namespace ondrila
