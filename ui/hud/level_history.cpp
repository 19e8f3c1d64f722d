#include "ui/hud/level_history.h"

namespace ondrila {

LevelHistory::LevelHistory(int count)
    : levels(static_cast<std::size_t>(count), 0.0f)
{
}

void LevelHistory::push(float level)
{
    if (levels.empty())
        return;
    levels.erase(levels.begin());
    if (!(level >= 0.0f))
        level = 0.0f;
    if (level > 1.0f)
        level = 1.0f;
    levels.push_back(level);
}

} // namespace ondrila
