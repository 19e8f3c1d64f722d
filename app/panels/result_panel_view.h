#pragma once

#include "ui/hud/card_entrance.h"
#include "ui/hud/result_card.h"

#include <QWidget>

#include <functional>

namespace ondrila {

class ResultModel;

// The content of the result panel: the result card for the model, at its own size, inside its
// entrance. A new presentation replaces the card, which plays its entrance again; other changes
// update the card in place. Whenever the card's size changes it is reported, so the panel can
// follow it, and so is the shape the card draws as its entrance grows it.
class ResultPanelView : public QWidget {
    Q_OBJECT

public:
    ResultPanelView(ResultModel& model, std::function<void(QSize)> onSize, QWidget* parent = nullptr);

    ResultCard* card() const { return m_card; }
    CardEntrance* entrance() const { return m_entrance; }

    QSize sizeHint() const override;
    // The card's rounded rectangle as its entrance draws it now, in this view's coordinates.
    QPainterPath drawnShape() const;

Q_SIGNALS:
    void drawnShapeChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ResultCard::Data cardData() const;
    void present();
    void applyModel();
    void reportSize();

    ResultModel& m_model;
    std::function<void(QSize)> m_onSize;
    CardEntrance* m_entrance = nullptr;
    ResultCard* m_card = nullptr;
    QSize m_size;
};

} // namespace ondrila
