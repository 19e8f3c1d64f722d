#include "app/panels/result_panel_view.h"

#include "app/panels/result_model.h"

#include <QTransform>

namespace ondrila {

ResultPanelView::ResultPanelView(ResultModel& model, std::function<void(QSize)> onSize, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_onSize(std::move(onSize))
{
    setAttribute(Qt::WA_TranslucentBackground);
    present();
    m_size = m_card->sizeHint();
    m_entrance->setGeometry(QRect(QPoint(), m_size));
    connect(&m_model, &ResultModel::presentationChanged, this, [this] {
        present();
        reportSize();
    });
    for (auto signal : {&ResultModel::titleChanged, &ResultModel::symbolChanged, &ResultModel::themeChanged,
                        &ResultModel::textChanged, &ResultModel::actionsChanged,
                        &ResultModel::dismissKeyChanged})
        connect(&m_model, signal, this, &ResultPanelView::applyModel);
}

ResultCard::Data ResultPanelView::cardData() const
{
    return {m_model.title(), m_model.symbol(), m_model.theme(), m_model.text(), m_model.actions(),
            m_model.dismissKey()};
}

void ResultPanelView::present()
{
    delete m_entrance;
    ResultCard::Callbacks callbacks {
        [this](ResultCard::Action action) { m_model.onAction(action); },
        [this] { m_model.onClose(); },
    };
    m_card = new ResultCard(cardData(), std::move(callbacks));
    m_entrance = new CardEntrance(m_card, this);
    m_entrance->setGeometry(QRect(QPoint(), m_card->sizeHint()));
    connect(&m_entrance->animation(), &QVariantAnimation::valueChanged, this, &ResultPanelView::drawnShapeChanged);
    // A card built while the panel is on screen comes in at once; otherwise with the panel.
    if (isVisible())
        m_entrance->show();
}

void ResultPanelView::applyModel()
{
    m_card->setData(cardData());
    reportSize();
}

void ResultPanelView::reportSize()
{
    const QSize size = m_card->sizeHint();
    m_entrance->setGeometry(QRect(QPoint(), size));
    Q_EMIT drawnShapeChanged();
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
    if (m_onSize)
        m_onSize(size);
}

QSize ResultPanelView::sizeHint() const
{
    return m_size;
}

QPainterPath ResultPanelView::drawnShape() const
{
    // Scaled about the card's bottom centre and moved down, as the entrance draws it.
    const TransformEffect::Values values = m_entrance->drawnValues();
    const QRectF card = m_entrance->geometry();
    const QPointF anchor(card.center().x(), card.bottom());
    QTransform transform;
    transform.translate(anchor.x(), anchor.y() + values.verticalOffset);
    transform.scale(values.scaleX, values.scaleY);
    transform.translate(-anchor.x(), -anchor.y());
    return transform.map(m_card->shape().translated(m_entrance->pos()));
}

void ResultPanelView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_entrance->setGeometry(QRect(QPoint(), m_size));
    Q_EMIT drawnShapeChanged();
}

} // namespace ondrila
