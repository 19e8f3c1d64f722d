#include "app/panels/quick_actions_panel_view.h"

#include "app/panels/quick_actions_model.h"

namespace ondrila {

QuickActionsPanelView::QuickActionsPanelView(QuickActionsModel& model, std::function<void(QSize)> onSize,
                                             QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_onSize(std::move(onSize))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_popover = new QuickActionsPopover(
        {m_model.items(), m_model.languages()},
        [this](const QuickActionsPopover::Item& item, const std::optional<QString>& language) {
            m_model.onRun(item, language);
        },
        this);
    m_size = m_popover->sizeHint();
    m_popover->resize(m_size);
    connect(&m_model, &QuickActionsModel::itemsChanged, this, &QuickActionsPanelView::applyModel);
    connect(&m_model, &QuickActionsModel::languagesChanged, this, &QuickActionsPanelView::applyModel);
}

void QuickActionsPanelView::applyModel()
{
    m_popover->setData({m_model.items(), m_model.languages()});
    const QSize size = m_popover->sizeHint();
    if (size == m_size)
        return;
    m_size = size;
    m_popover->resize(size);
    Q_EMIT drawnShapeChanged();
    updateGeometry();
    if (m_onSize)
        m_onSize(size);
}

QSize QuickActionsPanelView::sizeHint() const
{
    return m_size;
}

QPainterPath QuickActionsPanelView::drawnShape() const
{
    return m_popover->shape().translated(m_popover->pos());
}

void QuickActionsPanelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_popover->setGeometry(QRect(QPoint(), m_size));
    Q_EMIT drawnShapeChanged();
}

} // namespace ondrila
