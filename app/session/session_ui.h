#pragma once

#include "app/input/focus_snapshot.h"
#include "app/input/microphone_access.h"
#include "app/session/readiness.h"
#include "app/session/session_notices.h"
#include "app/session/session_settings.h"
#include "core/async/clock.h"
#include "core/stores/action_item.h"
#include "platform/audio/session_sounds.h"
#include "ui/hud/hud_state.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace ondrila {

class AppSettings;
class FloatingPanel;
class HUDModel;
class PanelController;
class QuickActionsModel;
class ResultModel;
class SessionAccount;
class ShortcutProbe;

// The one way a voice session shows and plays anything: the HUD, its notices, the Quick Actions
// popover and the session sounds; and whether a session may start, with which settings. Keeps
// no state but the action of the notice on screen. Main thread only.
class SessionUI : public QObject {
    Q_OBJECT
public:
    struct Services {
        HUDModel& hud;
        QuickActionsModel& quickActions;
        ResultModel& result;
        PanelController& panels;
        AppSettings& settings;
        SessionAccount& account;
        ShortcutProbe& probe;
        SessionSounds& sounds;
        std::function<MicrophoneAccess::Permission()> microphone; // the permissions monitor's
        std::function<std::vector<ActionItem>()> popoverItems; // the actions store's
        const Clock& clock;
    };

    // Offered for translation, in this order unless the last choice comes first.
    static const QStringList& translationTargets();
    // The targets with `last` moved to the front when it is one of them.
    static QStringList translationTargets(const QString& last);

    explicit SessionUI(Services services, QObject* parent = nullptr);

    HUDModel& hud() const { return m_hud; }
    QuickActionsModel& quickActions() const { return m_quickActions; }
    ResultModel& result() const { return m_result; }
    PanelController& panels() const { return m_panels; }
    AppSettings& settings() const { return m_settings; }
    SessionAccount& account() const { return m_account; }
    ShortcutProbe& probe() const { return m_probe; }

    // Installed during wiring; they do nothing until then.
    std::function<void()> openMainWindow = [] {};
    std::function<void()> showPlans = [] {}; // the billing model's plan picker
    std::function<void()> openPortal = [] {}; // the billing model's portal
    // Opens the desktop's microphone settings; false when none could be opened, and the
    // program's own audio settings open instead.
    std::function<bool()> openMicrophonePane = [] { return false; };
    std::function<void()> openAudioSettings = [] {};

    // The panel that was still key when an insertion began and was ordered out for it.
    QPointer<FloatingPanel> releasedPanel;

    Readiness readiness() const;
    SessionSettings sessionSettings() const;

    void notice(Readiness::Block block, const std::optional<FocusSnapshot>& snapshot);
    // Stores the action (none clears it), shows the notice and orders the HUD front.
    void showNotice(const SessionNotice& notice, const std::optional<FocusSnapshot>& snapshot);
    void showHUD(const HUDState& state);
    // showHUD unless the HUD already shows an equal state.
    void show(const HUDState& state);
    // Clears the HUD model and has its panel hidden; the stored notice action stays.
    void clearHUD();
    // The notice button: clears the HUD, then runs the stored action once.
    void hideHUD();
    void play(SessionSound sound);
    void showQuickActions(const std::optional<QRectF>& anchor);
    std::optional<ActionItem> actionItem(const QString& id) const;
    void hideQuickActions();
    void openMicrophoneSettings();

    // Orders the HUD front, clear of the snapshot's caret (else its selection).
    void placeHUD(const std::optional<FocusSnapshot>& snapshot);
    // The caret bounds, else the selection bounds.
    static std::optional<QRectF> avoidRect(const std::optional<FocusSnapshot>& snapshot);

private:
    std::function<void()> actionFor(NoticeAction action);

    HUDModel& m_hud;
    QuickActionsModel& m_quickActions;
    ResultModel& m_result;
    PanelController& m_panels;
    AppSettings& m_settings;
    SessionAccount& m_account;
    ShortcutProbe& m_probe;
    SessionSounds& m_sounds;
    std::function<MicrophoneAccess::Permission()> m_microphone;
    std::function<std::vector<ActionItem>()> m_popoverItems;
    const Clock& m_clock;
    std::function<void()> m_noticeAction;
};

} // namespace ondrila
