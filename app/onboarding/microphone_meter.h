#pragma once

#include "ui/design/animated_value.h"
#include "ui/design/change_fade.h"
#include "ui/hud/level_history.h"

#include <QWidget>

namespace ondrila {

class TextLabel;
class WaveformView;

// The microphone step's stage: the live level bars on a glass capsule that glows once a voice
// came through, over "Listening…" or "Sounds good".
class MicrophoneMeter : public QWidget {
    Q_OBJECT

public:
    static constexpr int meterHeight = 112;
    static constexpr int meterPadding = 24;
    static constexpr qreal glowRadius = 30;
    static constexpr qreal glowOpacity = 0.25;

    explicit MicrophoneMeter(QWidget* parent = nullptr);

    void show(const LevelHistory& levels, bool heardVoice);
    QString caption() const;
    // The glow's strength, 0 dark to 1 lit; it moves with the standard spring.
    const AnimatedValue& glow() const;
    // "Listening…" and "Sounds good" cross-fade with the standard spring.
    ChangeFade& captionChange() { return m_captionChange; }

private:
    class Capsule;

    Capsule* m_capsule;
    WaveformView* m_bars;
    TextLabel* m_caption;
    ChangeFade m_captionChange;
};

} // namespace ondrila
