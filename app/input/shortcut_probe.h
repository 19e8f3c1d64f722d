#pragma once

#include "app/input/hotkey_event.h"
#include "core/async/sleep.h"
#include "core/async/job.h"
#include "core/session/shortcut_set.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <optional>
#include <set>

namespace ondrila {

// The keyboard as the program sees it, for the screens that teach or change the shortcuts: the
// trigger held, Shift and Space of the press, and the chords completed. While its capture count
// is 1 or more, the voice session engine ignores the shortcuts. Main thread only.
class ShortcutProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<quint16> heldKey READ heldKey NOTIFY heldKeyChanged)
    Q_PROPERTY(bool shiftHeld READ shiftHeld NOTIFY shiftHeldChanged)
    Q_PROPERTY(bool spaceHeld READ spaceHeld NOTIFY spaceHeldChanged)
    Q_PROPERTY(int captures READ captures WRITE setCaptures NOTIFY capturesChanged)

public:
    using Chord = FnGestureRecognizer::Chord;

    // How long Space shows as held after its press: its release is swallowed unseen.
    static constexpr std::chrono::milliseconds spaceDisplayTime {350};

    explicit ShortcutProbe(SleepFunction sleep = sleepFor, QObject* parent = nullptr);
    ~ShortcutProbe() override;

    std::optional<quint16> heldKey() const { return m_heldKey; }
    bool shiftHeld() const { return m_shiftHeld; }
    bool spaceHeld() const { return m_spaceHeld; }
    // Chords completed since somebody last cleared the set.
    const std::set<Chord>& pressed() const { return m_pressed; }
    void setPressed(const std::set<Chord>& pressed);
    int captures() const { return m_captures; }
    void setCaptures(int captures);
    // One capturing screen less; never below 0.
    void releaseCapture();

    // The set that names a completed press.
    const ShortcutSet& shortcuts() const { return m_shortcuts; }
    void setShortcuts(const ShortcutSet& shortcuts) { m_shortcuts = shortcuts; }
    // Receives each key captured while recording; empty to drop them.
    void setOnRecorded(std::function<void(quint16)> onRecorded) { m_onRecorded = std::move(onRecorded); }

    // Every event of the tap, in order, before the engine handles it.
    void handle(const HotkeyEvent& event);

Q_SIGNALS:
    void heldKeyChanged();
    void shiftHeldChanged();
    void spaceHeldChanged();
    void pressedChanged();
    void capturesChanged();

private:
    void setHeldKey(std::optional<quint16> key);
    void setShiftHeld(bool held);
    void setSpaceHeld(bool held);
    void showSpace();
    // Holds the probe weakly.
    static QCoro::Task<> releaseSpaceLater(QPointer<ShortcutProbe> probe, SleepFunction sleep, std::stop_token stop);

    const SleepFunction m_sleep;
    std::optional<quint16> m_heldKey;
    bool m_shiftHeld = false;
    bool m_spaceHeld = false;
    std::set<Chord> m_pressed;
    int m_captures = 0;
    ShortcutSet m_shortcuts;
    std::function<void(quint16)> m_onRecorded;
    bool m_shiftDuringPress = false;
    bool m_spaceDuringPress = false;
    Job<> m_spaceRelease;
};

} // namespace ondrila
