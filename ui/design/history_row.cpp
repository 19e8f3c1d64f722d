#include "ui/design/history_row.h"

#include "ui/design/focus_ring.h"
#include "ui/design/line_limited_label.h"
#include "ui/design/symbol_button.h"
#include "ui/design/symbol_tile.h"
#include "ui/hud/accessibility_hidden.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace ondrila {

QString HistoryRowTexts::copy()
{
    return QStringLiteral("Copy");
}

QString HistoryRowTexts::copied()
{
    return QStringLiteral("Copied");
}

QString HistoryRowTexts::deleteEntry()
{
    return QStringLiteral("Delete");
}

QString HistoryRowTexts::accessibleName(const QString& output, const QString& caption)
{
    return output + QStringLiteral(", ") + caption;
}

namespace {

// The row as one element: its output and caption, with Copy and Delete as actions.
class HistoryRowAccessible : public QAccessibleWidget {
public:
    explicit HistoryRowAccessible(HistoryRow* row)
        : QAccessibleWidget(row, QAccessible::ListItem)
    {
    }

    HistoryRow* row() const { return static_cast<HistoryRow*>(widget()); }

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        return HistoryRowTexts::accessibleName(row()->data().output, row()->data().caption);
    }

    QStringList actionNames() const override
    {
        QStringList names {HistoryRowTexts::copy(), HistoryRowTexts::deleteEntry()};
        if (row()->focusPolicy() != Qt::NoFocus)
            names.append(setFocusAction());
        return names;
    }

    QString localizedActionName(const QString& name) const override { return name; }

    void doAction(const QString& name) override
    {
        if (name == HistoryRowTexts::copy())
            row()->copy();
        else if (name == HistoryRowTexts::deleteEntry())
            row()->requestDelete();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* historyRowInterface(const QString&, QObject* object)
{
    if (auto* row = qobject_cast<HistoryRow*>(object))
        return new HistoryRowAccessible(row);
    return nullptr;
}

} // namespace

HistoryRow::HistoryRow(Data data, Callbacks callbacks, SleepFunction sleep, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_sleep(std::move(sleep))
{
    static const bool installed = (QAccessible::installFactory(historyRowInterface), true);
    Q_UNUSED(installed);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    row->setSpacing(spacing);

    m_tile = new SymbolTile({{}, {}, tileSize, tileGlyphSize, tileRadius}, this);
    row->addWidget(m_tile, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(textSpacing);
    m_output = new LineLimitedLabel({}, this);
    m_output->setLineLimit(collapsedLines);
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_output->setContextMenuPolicy(Qt::NoContextMenu); // the row's menu instead
    m_output->installEventFilter(this);
    hideFromAccessibility(*m_output);
    texts->addWidget(m_output);
    m_caption = new LineLimitedLabel({TextStyle::caption, {}, ForegroundStyle::secondary, true}, this);
    hideFromAccessibility(*m_caption);
    texts->addWidget(m_caption);
    texts->addStretch(1); // a taller row keeps the caption under the output
    row->addLayout(texts, 1);
    // The layout puts no spacing beside a spacer, so it is added once here.
    row->addSpacing(spacerMinimum + spacing);

    m_buttons = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(buttonSpacing);
    m_copyButton = new SymbolButton({QStringLiteral("doc.on.doc")}, m_buttons);
    m_copyButton->setToolTip(HistoryRowTexts::copy());
    m_copyButton->setAccessibleName(HistoryRowTexts::copy());
    connect(m_copyButton, &QToolButton::clicked, this, &HistoryRow::copy);
    buttons->addWidget(m_copyButton, 0, Qt::AlignVCenter);
    m_deleteButton = new SymbolButton({QStringLiteral("trash")}, m_buttons);
    m_deleteButton->setToolTip(HistoryRowTexts::deleteEntry());
    m_deleteButton->setAccessibleName(HistoryRowTexts::deleteEntry());
    connect(m_deleteButton, &QToolButton::clicked, this, &HistoryRow::requestDelete);
    buttons->addWidget(m_deleteButton, 0, Qt::AlignVCenter);
    QSizePolicy keepsPlace = m_buttons->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_buttons->setSizePolicy(keepsPlace);
    row->addWidget(m_buttons, 0, Qt::AlignTop);

    m_menu = new QMenu(this);
    connect(m_menu->addAction(HistoryRowTexts::copy()), &QAction::triggered, this, &HistoryRow::copy);
    connect(m_menu->addAction(HistoryRowTexts::deleteEntry()), &QAction::triggered, this, &HistoryRow::requestDelete);

    setData(std::move(data));
    updateButtons();
}

HistoryRow::~HistoryRow()
{
    m_stop.request_stop();
}

void HistoryRow::setData(Data data)
{
    m_data = std::move(data);
    m_tile->setData({m_data.theme.symbol.toString(), m_data.theme.tint, tileSize, tileGlyphSize, tileRadius});
    m_output->setFullText(m_data.output);
    m_caption->setFullText(m_data.caption);
    if (isVisible() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void HistoryRow::copy()
{
    if (m_callbacks.onCopy)
        m_callbacks.onCopy();
    setCopied(true);
    endConfirmation(this, m_sleep, m_stop.get_token());
}

QCoro::Task<> HistoryRow::endConfirmation(QPointer<HistoryRow> row, SleepFunction sleep, std::stop_token stop)
{
    // Stopped or not, the confirmation ends when the wait does; each copy's wait ends its own.
    const bool slept = co_await sleep(copiedDuration, stop);
    Q_UNUSED(slept);
    if (row)
        row->setCopied(false);
}

void HistoryRow::requestDelete()
{
    // From the event loop: the caller may delete this row, whose button or menu is still busy
    // with the click now.
    QTimer::singleShot(0, this, [onDelete = m_callbacks.onDelete] {
        if (onDelete)
            onDelete();
    });
}

void HistoryRow::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    updateButtons();
}

void HistoryRow::setCopied(bool copied)
{
    m_copied = copied;
    updateButtons(); // first, so that a copy without the pointer still fades the symbol
    m_copyButton->setSymbol(copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
    m_copyButton->setAccessibleName(copied ? HistoryRowTexts::copied() : HistoryRowTexts::copy());
}

void HistoryRow::updateButtons()
{
    m_buttons->setVisible(m_hovered || m_copied);
}

void HistoryRow::toggleExpanded()
{
    m_expanded = !m_expanded;
    m_output->setLineLimit(m_expanded ? std::nullopt : std::optional<int>(collapsedLines));
}

bool HistoryRow::isClick(const QPointF& released) const
{
    return m_pressedAt && (released - *m_pressedAt).manhattanLength() < QApplication::startDragDistance();
}

void HistoryRow::enterEvent(QEnterEvent* event)
{
    setHovered(true);
    QWidget::enterEvent(event);
}

void HistoryRow::leaveEvent(QEvent* event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void HistoryRow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->globalPosition();
    event->accept();
}

void HistoryRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isClick(event->globalPosition()))
        toggleExpanded();
    m_pressedAt.reset();
    event->accept();
}

bool HistoryRow::eventFilter(QObject* watched, QEvent* event)
{
    // The output selects text on a drag and toggles the row on a click.
    if (watched == m_output) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton)
                m_pressedAt = press->globalPosition();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton && isClick(release->globalPosition())
                && !m_output->hasSelectedText())
                toggleExpanded();
            m_pressedAt.reset();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HistoryRow::contextMenuEvent(QContextMenuEvent* event)
{
    m_menu->popup(event->globalPos());
}

void HistoryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintFocusRing(painter, *this, RoundedShape::rounded(focusRingRadius), rect());
}

} // namespace ondrila
