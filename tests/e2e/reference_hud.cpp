#include "tests/e2e/reference_hud.h"

#include "tests/support/spin_until.h"

namespace ondrila::e2e {
namespace {

constexpr int patienceMs = 5000;
// The reference's own key, one nothing else on the test desktop takes.
constexpr const char* referenceKey = "F12";

} // namespace

ReferenceHud::ReferenceHud(QRect place, const QRegion& shape, std::chrono::milliseconds drawAfter)
    : m_place(place)
{
    m_arguments = {QString::number(place.x()), QString::number(place.y()), QString::number(place.width()),
                   QString::number(place.height())};
    for (const QRect& rect : shape) {
        m_arguments << QStringLiteral("--shape")
                    << QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    if (drawAfter.count() > 0)
        m_arguments << QStringLiteral("--draw-after") << QString::number(drawAfter.count());
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

ReferenceHud::~ReferenceHud()
{
    m_process.kill();
    m_process.waitForFinished(patienceMs);
}

bool ReferenceHud::start(QString& why)
{
    m_process.start(QStringLiteral(ONDRILA_REFERENCE_HUD_PATH), m_arguments);
    if (!m_process.waitForStarted(patienceMs) || !test::spinUntil([&] { return m_process.canReadLine(); }, patienceMs)
        || m_process.readLine() != "ready\n") {
        why = QStringLiteral("the reference panel did not start");
        return false;
    }
    m_watch.watchProcess(m_process.processId());
    return true;
}

ReferenceHud::TimePoint ReferenceHud::tap(DesktopInput& input)
{
    const TimePoint down = input.press(referenceKey);
    input.release(referenceKey);
    return down;
}

std::optional<ReferenceHud::TimePoint> ReferenceHud::keyArrival()
{
    if (!test::spinUntil([&] { return m_process.canReadLine(); }, patienceMs))
        return std::nullopt;
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("key "))
        return std::nullopt;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::nanoseconds(line.mid(4).toLongLong())));
}

std::optional<ReferenceHud::Sample> ReferenceHud::show(DesktopInput& input, const ScreenPixels& pixels)
{
    const QImage before = pixels.grab(m_place);
    const TimePoint down = tap(input);
    // Read back from the key on, as for the program's panel: the screen, not the map, tells.
    const std::optional<TimePoint> drawn = pixels.waitForDrawing(m_place, before, std::chrono::milliseconds(patienceMs));
    const std::optional<TimePoint> arrived = keyArrival();
    const std::optional<PanelWatch::Change> map = m_watch.waitForMap(down, std::chrono::milliseconds(patienceMs));
    if (!drawn || !arrived || !map)
        return std::nullopt;
    m_window = map->window;
    return Sample {down, *arrived, map->at, *drawn};
}

bool ReferenceHud::hide(DesktopInput& input)
{
    const TimePoint down = tap(input);
    return keyArrival() && m_watch.waitForUnmap(m_window, down, std::chrono::milliseconds(patienceMs));
}

} // namespace ondrila::e2e
