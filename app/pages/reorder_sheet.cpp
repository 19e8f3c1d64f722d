#include "app/pages/reorder_sheet.h"

#include "app/pages/actions_texts.h"
#include "core/api/api_error.h"
#include "core/stores/actions_store.h"
#include "ui/design/action_symbol_tile.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QDropEvent>
#include <QLabel>

namespace ondrila {

namespace {

constexpr int gripSize = 14;

// One switched-on action: its tile, its name and a drag grip.
QWidget* reorderRow(const UserAction& action, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(ReorderSheet::padding, 2, ReorderSheet::padding, 2);
    layout->setSpacing(12);
    layout->addWidget(new ActionSymbolTile(action.symbol, ReorderSheet::tileSize, row));
    auto* label = new TextLabel({TextStyle::body, {}, ForegroundStyle::primary, false}, action.label, row);
    layout->addWidget(label);
    layout->addStretch(1);
    auto* grip = new QLabel(row);
    grip->setPixmap(symbolPixmap(QStringLiteral("line.3.horizontal"), QSize(gripSize, gripSize),
                                 foreground(row->palette(), ForegroundStyle::tertiary), row->devicePixelRatioF()));
    layout->addWidget(grip);
    return row;
}

} // namespace

ReorderList::ReorderList(MoveCallback onMove, QWidget* parent)
    : QListWidget(parent)
    , m_onMove(std::move(onMove))
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

int ReorderList::destinationAt(QPoint position) const
{
    const QModelIndex target = indexAt(position);
    if (!target.isValid())
        return count();
    return position.y() >= visualRect(target).center().y() ? target.row() + 1 : target.row();
}

void ReorderList::dropEvent(QDropEvent* event)
{
    QSet<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows.insert(index.row());
    const int destination = destinationAt(event->position().toPoint());
    // Nothing moves here: the store's list does, and the rows follow it.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    if (!rows.isEmpty() && m_onMove)
        m_onMove(rows, destination);
}

ReorderSheet::ReorderSheet(ActionsStore& store, QWidget* parent)
    : SheetDialog(sheetSize, parent)
    , m_store(store)
{
    setWindowTitle(ActionsTexts::reorderTitle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(padding, padding, padding, padding);
    header->setSpacing(4);
    header->addWidget(new TextLabel({TextStyle::title3, QFont::DemiBold, ForegroundStyle::primary, false},
                                    ActionsTexts::reorderTitle(), this));
    header->addWidget(new TextLabel({TextStyle::body, {}, ForegroundStyle::secondary, true},
                                    ActionsTexts::reorderSubtitle(), this));
    column->addLayout(header);

    m_list = new ReorderList([this](QSet<int> rows, int destination) { move(std::move(rows), destination); }, this);
    m_list->setAccessibleName(ActionsTexts::reorderTitle());
    column->addWidget(m_list, 1);

    m_error = new TextLabel({TextStyle::callout, {}, ForegroundStyle::primary, true, OndrilaColor::systemRed}, this);
    m_error->setContentsMargins(padding, 0, padding, 0);
    column->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(padding, padding, padding, padding);
    buttons->addStretch(1);
    m_done = new OndrilaButton({ActionsTexts::done(), {}, ButtonStyle::primary}, this);
    m_done->setAccessibleName(ActionsTexts::done());
    connect(m_done, &QAbstractButton::clicked, this, &QDialog::accept);
    buttons->addWidget(m_done);
    column->addLayout(buttons);

    connect(&m_store, &ActionsStore::mineChanged, this, &ReorderSheet::render);
    connect(&m_store, &ActionsStore::libraryChanged, this, &ReorderSheet::render);
    render();
}

QStringList ReorderSheet::rowIDs() const
{
    QStringList ids;
    for (int row = 0; row < m_list->count(); ++row)
        ids.append(m_list->item(row)->data(Qt::UserRole).toString());
    return ids;
}

void ReorderSheet::defaultAction()
{
    accept();
}

void ReorderSheet::move(QSet<int> rows, int destination)
{
    QCoro::Task<> moving = runMove(QPointer<ReorderSheet>(this), &m_store, std::move(rows), destination);
    Q_UNUSED(moving);
}

QCoro::Task<> ReorderSheet::runMove(QPointer<ReorderSheet> self, ActionsStore* store, QSet<int> rows, int destination)
{
    QString failure;
    try {
        co_await store->move(std::move(rows), destination);
    } catch (...) {
        failure = APIError::wrapping(std::current_exception()).userMessage();
    }
    if (self && !failure.isEmpty())
        self->showError(failure);
}

void ReorderSheet::showError(const QString& message)
{
    m_errorMessage = message;
    render();
}

void ReorderSheet::render()
{
    m_list->clear();
    for (const UserAction& action : m_store.enabledActions()) {
        auto* item = new QListWidgetItem;
        item->setData(Qt::UserRole, action.id);
        item->setData(Qt::AccessibleTextRole, action.label);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        m_list->addItem(item);
        QWidget* row = reorderRow(action, m_list);
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
    m_error->setText(m_errorMessage.value_or(QString()));
    m_error->setVisible(m_errorMessage.has_value());
}

} // namespace ondrila
