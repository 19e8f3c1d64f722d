#include "app/panels/hud_model.h"

namespace ondrila {

HUDModel::HUDModel(QObject* parent)
    : QObject(parent)
{
}

void HUDModel::setState(std::optional<HUDState> state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void HUDModel::setLevels(LevelHistory levels)
{
    if (levels == m_levels)
        return;
    m_levels = std::move(levels);
    Q_EMIT levelsChanged();
}

void HUDModel::setProgress(std::optional<LoadingProgress> progress)
{
    if (progress == m_progress)
        return;
    m_progress = std::move(progress);
    Q_EMIT progressChanged();
}

void HUDModel::setFinishKeys(QStringList finishKeys)
{
    if (finishKeys == m_finishKeys)
        return;
    m_finishKeys = std::move(finishKeys);
    Q_EMIT finishKeysChanged();
}

void HUDModel::markChip(const QString& id, ChipState state)
{
    if (!m_state || m_state->kind != HUDState::Case::followUp)
        return;
    std::vector<FollowUpChip> chips = m_state->chips;
    for (FollowUpChip& chip : chips) {
        if (chip.id == id)
            chip.state = state;
        else
            chip.state = state == ChipState::running ? ChipState::dimmed : ChipState::idle;
    }
    setState(HUDState::followUp(std::move(chips)));
}

} // namespace ondrila
