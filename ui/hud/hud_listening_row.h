#pragma once

#include "ui/hud/hud_mode.h"
#include "ui/hud/level_history.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace ondrila {

class HUDControlButton;
class WaveformView;

// The two controls of the listening HUD that show a hint on hover.
enum class HUDHoverTarget { cancel, finish };

// The content of the listening capsule: Cancel, the waveform, the elapsed time and Finish, in a
// row 128 points wide. Read as one element named after the mode.
class HUDListeningRow : public QWidget {
    Q_OBJECT

public:
    struct Data {
        HUDMode mode = HUDMode::dictate();
        LevelHistory levels {11};
        QStringList finishKeys;
    };

    struct Callbacks {
        std::function<void()> onCancel;
        std::function<void()> onFinish;
        std::function<void(HUDHoverTarget, bool inside)> onHover;
    };

    static constexpr int controlSize = 22;
    static constexpr int spacing = 5;
    static constexpr int waveformWidth = 45;
    static constexpr int timerWidth = 24;
    static constexpr int width = 2 * controlSize + waveformWidth + timerWidth + 3 * spacing;

    HUDListeningRow(Data data, Callbacks callbacks, QWidget* parent = nullptr);

    void setData(Data data);
    // The time since listening began, in seconds (negative reads 0:00).
    void setElapsed(double seconds);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    Data m_data;
    double m_elapsed = 0;
    HUDControlButton* m_cancel;
    WaveformView* m_waveform;
    QLabel* m_timer;
    HUDControlButton* m_finish;
};

} // namespace ondrila
