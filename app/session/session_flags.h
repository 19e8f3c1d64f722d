#pragma once

#include "app/input/hotkey_monitor.h"

namespace ondrila {

// The event tap's flags that a session sets; the tap's thread reads them.
class SessionFlags {
public:
    virtual ~SessionFlags() = default;
    virtual void setSessionActive(bool active) = 0;
    virtual void setInteractivePanelOpen(bool open) = 0;
    virtual void setWatchesActivity(bool watches) = 0;
};

class HotkeySessionFlags final : public SessionFlags {
public:
    explicit HotkeySessionFlags(HotkeyMonitor& hotkeys)
        : m_hotkeys(hotkeys)
    {
    }

    void setSessionActive(bool active) override { m_hotkeys.setSessionActive(active); }
    void setInteractivePanelOpen(bool open) override { m_hotkeys.setInteractivePanelOpen(open); }
    void setWatchesActivity(bool watches) override { m_hotkeys.setWatchesActivity(watches); }

private:
    HotkeyMonitor& m_hotkeys;
};

} // namespace ondrila
