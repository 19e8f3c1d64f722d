#pragma once

#include "app/pages/sheet_dialog.h"

#include <QCoro/QCoroTask>
#include <QListWidget>
#include <QPointer>
#include <QSet>

#include <functional>
#include <optional>

namespace ondrila {

class ActionsStore;
class OndrilaButton;
class TextLabel;

// The list of the reorder sheet. It never moves its own rows: a drop reports the dragged rows and
// the row they go before (counted before the move), and the rows follow the store.
class ReorderList : public QListWidget {
    Q_OBJECT

public:
    using MoveCallback = std::function<void(QSet<int> rows, int destination)>;

    ReorderList(MoveCallback onMove, QWidget* parent = nullptr);

    // The row a drop at the point of the viewport goes before: after a row on its lower half,
    // before it on its upper half, last below the rows.
    int destinationAt(QPoint position) const;

protected:
    void dropEvent(QDropEvent* event) override;

private:
    MoveCallback m_onMove;
};

// The sheet in which the user drags the switched-on Quick Actions into the popover's order. Every
// drop goes to the store, which moves its list at once and puts it back when the server refuses;
// a refusal shows in red under the list until the sheet closes. "Done" or Return closes it at
// once; a move in flight runs on.
class ReorderSheet : public SheetDialog {
    Q_OBJECT

public:
    static constexpr QSize sheetSize {400, 520};
    static constexpr int padding = 24;
    static constexpr int tileSize = 24;

    explicit ReorderSheet(ActionsStore& store, QWidget* parent = nullptr);

    // Moves the rows before `destination`, both counted in the list as shown.
    void move(QSet<int> rows, int destination);

    ReorderList* list() const { return m_list; }
    // The ids of the rows, top to bottom.
    QStringList rowIDs() const;
    TextLabel* errorLabel() const { return m_error; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    OndrilaButton* doneButton() const { return m_done; }

protected:
    void defaultAction() override;

private:
    static QCoro::Task<> runMove(QPointer<ReorderSheet> self, ActionsStore* store, QSet<int> rows, int destination);

    void render();
    void showError(const QString& message);

    ActionsStore& m_store;
    std::optional<QString> m_errorMessage;
    ReorderList* m_list;
    TextLabel* m_error;
    OndrilaButton* m_done;
};

} // namespace ondrila
