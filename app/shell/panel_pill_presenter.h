#pragma once

#include "app/input/selection_pill_presenter.h"

namespace ondrila {

class PanelController;

// The selection pill as the panel controller shows it.
class PanelPillPresenter final : public SelectionPillPresenter {
public:
    explicit PanelPillPresenter(PanelController& panels) : m_panels(panels) {}

    bool isVisible() const override;
    void show(const QRect& selectionBounds) override;
    void hide() override;

private:
    PanelController& m_panels;
};

} // namespace ondrila
