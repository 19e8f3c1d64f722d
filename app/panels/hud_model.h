#pragma once

#include "ui/hud/chip_state.h"
#include "ui/hud/follow_up_chip.h"
#include "ui/hud/hud_state.h"
#include "ui/hud/level_history.h"
#include "ui/hud/loading_progress.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace ondrila {

// What the recording HUD shows, written by the session engine and read by the HUD panel view.
// Each setter announces its change only when the new value differs. The callbacks carry the
// user's actions in the HUD to the session engine.
class HUDModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<ondrila::HUDState> state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(ondrila::LevelHistory levels READ levels WRITE setLevels NOTIFY levelsChanged)
    Q_PROPERTY(std::optional<ondrila::LoadingProgress> progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QStringList finishKeys READ finishKeys WRITE setFinishKeys NOTIFY finishKeysChanged)

public:
    explicit HUDModel(QObject* parent = nullptr);

    // Absent: the HUD shows nothing.
    const std::optional<HUDState>& state() const { return m_state; }
    void setState(std::optional<HUDState> state);
    const LevelHistory& levels() const { return m_levels; }
    void setLevels(LevelHistory levels);
    // The timing of the current processing phase.
    const std::optional<LoadingProgress>& progress() const { return m_progress; }
    void setProgress(std::optional<LoadingProgress> progress);
    // Key-cap texts of the shortcut that finishes the recording.
    const QStringList& finishKeys() const { return m_finishKeys; }
    void setFinishKeys(QStringList finishKeys);

    // While a row of follow-up chips shows: gives the chip with the id the state, and every other
    // chip dimmed when that state is running, idle otherwise. Nothing in any other state.
    void markChip(const QString& id, ChipState state);

    std::function<void()> onCancel = [] {};
    std::function<void()> onFinish = [] {};
    std::function<void(const FollowUpChip&)> onChip = [](const FollowUpChip&) {};
    std::function<void()> onNoticeAction = [] {};

Q_SIGNALS:
    void stateChanged();
    void levelsChanged();
    void progressChanged();
    void finishKeysChanged();

private:
    std::optional<HUDState> m_state;
    LevelHistory m_levels {11};
    std::optional<LoadingProgress> m_progress;
    QStringList m_finishKeys;
};

} // namespace ondrila
