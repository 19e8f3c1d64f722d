#include "app/onboarding/practice_page.h"

#include "app/input/shortcut_probe.h"
#include "app/onboarding/practice_texts.h"
#include "app/panels/result_model.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/design/key_combo.h"
#include "ui/design/spring.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace ondrila {

namespace {

ActionTheme themeOf(FnGestureRecognizer::Chord chord)
{
    switch (chord) {
    case FnGestureRecognizer::Chord::dictate: return ActionTheme::dictate;
    case FnGestureRecognizer::Chord::edit: return ActionTheme::edit;
    case FnGestureRecognizer::Chord::ask: break;
    }
    return ActionTheme::ask;
}

} // namespace

PracticePage::PracticePage(AppEnvironment& environment, OnboardingModel& model, const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_chord(look.chord)
    , m_frame(PracticeFrame::make(*this, environment, model, look.stageTint, look.stageSpacing))
    , m_header(new PracticeHeader({.eyebrow = PracticeTexts::eyebrow(),
                                   .title = look.title,
                                   .keys = keys(),
                                   .theme = themeOf(look.chord),
                                   .subtitle = look.subtitle}))
    , m_animatedPart((look.animatedPart == AnimatedPart::stage ? m_frame.stage : m_frame.content)->parentWidget())
    , m_partChange(*m_animatedPart, standardSpringMotion())
{
    m_frame.content->addWidget(m_header);
    // What stays through the change slides to its new place; what comes or goes blends.
    m_partChange.setLiveParts([this] {
        std::vector<QWidget*> staying;
        for (QWidget* child : m_animatedPart->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (m_beforeChange.contains(child))
                staying.push_back(child);
        }
        return staying;
    });
    connect(&environment.shortcutProbe(), &ShortcutProbe::pressedChanged, this, &PracticePage::follow);
    connect(&environment.settings(), &AppSettings::shortcutsChanged, this, &PracticePage::follow);
    connect(&environment.result(), &ResultModel::presentationChanged, this, &PracticePage::follow);
}

QStringList PracticePage::keys() const
{
    return m_environment.settings().shortcuts()[m_chord].keyLabels();
}

bool PracticePage::wasPressed() const
{
    return m_environment.shortcutProbe().pressed().contains(m_chord);
}

void PracticePage::focusLater(std::function<void()> step)
{
    QPointer<QWidget> self(this);
    auto whileShown = [self, step = std::move(step)] {
        if (self->isVisible()) // a page already gone takes no focus
            step();
    };
    m_focus.start([&](std::stop_token stop) {
        return focusAfterDelay(self, m_environment.platform().sleep, std::move(stop), std::move(whileShown));
    });
}

void PracticePage::follow()
{
    const QStringList labels = keys();
    m_header->keys()->setData({.keys = {labels.begin(), labels.end()}, .theme = m_header->keys()->data().theme, .isActive = false});
}

void PracticePage::showPart(bool turned, const std::function<void()>& apply)
{
    if (turned == m_turned) {
        apply();
        return;
    }
    m_turned = turned;
    m_beforeChange.clear();
    for (QWidget* child : m_animatedPart->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(m_animatedPart))
            m_beforeChange.append(child);
    }
    m_partChange.change(apply);
}

void PracticePage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    m_environment.shortcutProbe().setPressed({});
    m_startPresentation = m_environment.result().presentation();
    appeared();
    follow();
}

void PracticePage::hideEvent(QHideEvent* event)
{
    m_focus.cancel();
    QWidget::hideEvent(event);
}

} // namespace ondrila
