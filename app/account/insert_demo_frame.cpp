#include "app/account/insert_demo_frame.h"

#include "app/account/insert_demo_texts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace ondrila {

namespace {

constexpr double listeningFrom = 0.6;
constexpr double loadingFrom = 3.8;
constexpr double completedAt = 4.65;
constexpr double finishedFrom = 4.9;
constexpr double hiddenFrom = 5.45;
constexpr double wordsSpan = 2.9; // from listeningFrom until every word shows
constexpr int levelsPerFrame = 18;
// Keeps a boundary such as 3.5 s on its own side despite the rounding of the subtraction.
constexpr double epsilon = 1e-9;

InsertDemoFrame::TimePoint after(InsertDemoFrame::TimePoint start, double seconds)
{
    return start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

InsertDemoFrame::HUD hudAt(double local)
{
    if (local < listeningFrom || local >= hiddenFrom)
        return InsertDemoFrame::HUD::hidden;
    if (local < loadingFrom)
        return InsertDemoFrame::HUD::listening;
    if (local < finishedFrom)
        return InsertDemoFrame::HUD::loading;
    return InsertDemoFrame::HUD::finished;
}

QString heardAt(double local)
{
    static const QStringList words = InsertDemoTexts::spokenSentence().split(u' ', Qt::SkipEmptyParts);
    const double share = (local - listeningFrom) / wordsSpan * double(words.size()) + epsilon;
    const auto count = std::clamp<qsizetype>(qsizetype(std::trunc(share)), 0, words.size());
    return words.first(count).join(u' ');
}

} // namespace

InsertDemoFrame InsertDemoFrame::at(double elapsed, TimePoint start)
{
    const double offset = std::floor(elapsed / cycleSeconds) * cycleSeconds;
    const double local = elapsed - offset;
    InsertDemoFrame frame;
    frame.cycleStart = after(start, offset);
    frame.hud = hudAt(local);
    frame.heard = heardAt(local);
    frame.inserted = local >= finishedFrom;
    frame.caretVisible = int(std::floor(2 * local)) % 2 == 0;
    if (local >= listeningFrom && local < loadingFrom) {
        for (int i = 0; i < levelsPerFrame; ++i) {
            const double phase = 7 * local + 0.55 * i;
            frame.levels.push(float(std::abs(std::sin(phase) * std::cos(0.37 * phase)) * 0.55 + 0.25));
        }
    }
    frame.progress.startedAt = after(frame.cycleStart, loadingFrom);
    if (local >= completedAt)
        frame.progress.completedAt = after(frame.cycleStart, completedAt);
    return frame;
}

InsertDemoFrame InsertDemoFrame::still(TimePoint now)
{
    InsertDemoFrame frame;
    frame.inserted = true;
    frame.progress.startedAt = now;
    frame.cycleStart = now;
    return frame;
}

} // namespace ondrila
