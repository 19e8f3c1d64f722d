#pragma once

#include "core/async/clock.h"
#include "ui/hud/hud_capsule_style.h"
#include "ui/hud/hud_listening_row.h"
#include "ui/hud/hud_state.h"

#include <QPainterPath>
#include <QWidget>

#include <functional>

namespace ondrila {

class FollowUpChipRow;
class HUDNoticeRow;
class HUDStatePill;
class LoadingFill;

// The HUD's glass capsule and what it holds in each state: the listening row; the loading layer
// of transcribing, thinking and finished; the done pill; the follow-up chips; the notice.
class HUDCapsule : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        HUDListeningRow::Callbacks listening;
        std::function<void(const FollowUpChip&)> onChip;
        std::function<void()> onNoticeAction;
    };

    HUDCapsule(Callbacks callbacks, const Clock& clock, QWidget* parent = nullptr);

    void setData(const HUDState& state, const LevelHistory& levels, const LoadingProgress& progress,
                 const QStringList& finishKeys);
    // The time since listening began, for the listening row's timer.
    void setElapsed(double seconds);

    const HUDCapsuleStyle& capsuleStyle() const { return m_style; }
    // The capsule's size for its content, at most maxWidth wide unless its size is fixed.
    QSize preferredSize(int maxWidth) const;
    // The capsule's outline, in its own coordinates.
    QPainterPath shape() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The widget that holds the state's content.
    QWidget* content() const;
    void layoutContent();

    HUDState m_state;
    HUDCapsuleStyle m_style;
    HUDListeningRow* m_listening;
    LoadingFill* m_loading;
    HUDStatePill* m_pill;
    FollowUpChipRow* m_chips;
    HUDNoticeRow* m_notice;
    QWidget* m_outline;
};

} // namespace ondrila
