#include "app/session/session_ui.h"

#include "app/panels/floating_panel.h"
#include "app/panels/hud_model.h"
#include "app/panels/panel_controller.h"
#include "app/panels/quick_actions_model.h"
#include "app/session/session_account.h"
#include "app/shell/app_settings.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace ondrila {

const QStringList& SessionUI::translationTargets()
{
    static const QStringList targets {u"English"_s, u"Spanish"_s, u"French"_s, u"German"_s,
                                      u"Italian"_s, u"Portuguese"_s, u"Japanese"_s, u"Chinese (Simplified)"_s,
                                      u"Korean"_s, u"Vietnamese"_s, u"Hindi"_s};
    return targets;
}

QStringList SessionUI::translationTargets(const QString& last)
{
    QStringList targets = translationTargets();
    const qsizetype at = targets.indexOf(last);
    if (at > 0)
        targets.move(at, 0);
    return targets;
}

SessionUI::SessionUI(Services services, QObject* parent)
    : QObject(parent)
    , m_hud(services.hud)
    , m_quickActions(services.quickActions)
    , m_result(services.result)
    , m_panels(services.panels)
    , m_settings(services.settings)
    , m_account(services.account)
    , m_probe(services.probe)
    , m_sounds(services.sounds)
    , m_microphone(std::move(services.microphone))
    , m_popoverItems(std::move(services.popoverItems))
    , m_clock(services.clock)
{
}

Readiness SessionUI::readiness() const
{
    return Readiness::decide(m_settings.isPaused(), m_account.status(), m_microphone());
}

SessionSettings SessionUI::sessionSettings() const
{
    return {m_settings.languages(), m_settings.rawDictation(), QLocale::system().name().section(u'_', 0, 0),
            m_settings.inputDeviceUID(), m_settings.mutesOtherAudio()};
}

void SessionUI::notice(Readiness::Block block, const std::optional<FocusSnapshot>& snapshot)
{
    showNotice(blockNotice(block, m_account.plan(), m_account.subscriptionStatus()), snapshot);
}

void SessionUI::showNotice(const SessionNotice& notice, const std::optional<FocusSnapshot>& snapshot)
{
    m_noticeAction = actionFor(notice.action);
    showHUD(HUDState::notice(notice.notice));
    placeHUD(snapshot);
}

std::function<void()> SessionUI::actionFor(NoticeAction action)
{
    const QPointer<SessionUI> self(this);
    switch (action) {
    case NoticeAction::none:
        return {};
    case NoticeAction::openMainWindow:
        return [self] { if (self) self->openMainWindow(); };
    case NoticeAction::openMicrophoneSettings:
        return [self] { if (self) self->openMicrophoneSettings(); };
    case NoticeAction::showPlans:
        return [self] { if (self) self->showPlans(); };
    case NoticeAction::openPortal:
        return [self] { if (self) self->openPortal(); };
    }
    return {};
}

void SessionUI::showHUD(const HUDState& state)
{
    const std::optional<HUDState>& current = m_hud.state();
    if (state.isProcessing() && !(current && current->isProcessing()))
        m_hud.setProgress(LoadingProgress {m_clock.now(), std::nullopt});
    m_hud.setFinishKeys(m_settings.shortcuts().dictate.keyLabels());
    m_hud.setState(state);
}

void SessionUI::show(const HUDState& state)
{
    if (m_hud.state() == state)
        return;
    showHUD(state);
}

void SessionUI::clearHUD()
{
    m_hud.setState(std::nullopt);
    m_hud.setProgress(std::nullopt);
    m_hud.setLevels(LevelHistory(11));
    m_panels.hideHUD();
}

void SessionUI::hideHUD()
{
    const std::function<void()> action = std::exchange(m_noticeAction, {});
    clearHUD();
    if (action)
        action();
}

void SessionUI::play(SessionSound sound)
{
    if (m_settings.playsSounds())
        m_sounds.play(sound);
}

void SessionUI::showQuickActions(const std::optional<QRectF>& anchor)
{
    m_quickActions.load(m_popoverItems(), translationTargets(m_settings.lastTranslateLanguage()));
    m_panels.hide(m_panels.resultPanel());
    m_panels.pillPanel().hide();
    m_panels.showQuickActions(anchor);
}

std::optional<ActionItem> SessionUI::actionItem(const QString& id) const
{
    for (const ActionItem& item : m_popoverItems()) {
        if (item.id == id)
            return item;
    }
    return std::nullopt;
}

void SessionUI::hideQuickActions()
{
    if (m_panels.quickActionsPanel().isVisible())
        m_panels.hide(m_panels.quickActionsPanel());
}

void SessionUI::openMicrophoneSettings()
{
    const bool opened = openMicrophonePane();
    if (!opened)
        openAudioSettings();
}

void SessionUI::placeHUD(const std::optional<FocusSnapshot>& snapshot)
{
    m_panels.showHUD(avoidRect(snapshot));
}

std::optional<QRectF> SessionUI::avoidRect(const std::optional<FocusSnapshot>& snapshot)
{
    if (!snapshot)
        return std::nullopt;
    if (snapshot->caretBounds)
        return QRectF(*snapshot->caretBounds);
    if (snapshot->selectionBounds)
        return QRectF(*snapshot->selectionBounds);
    return std::nullopt;
}

} // namespace ondrila
