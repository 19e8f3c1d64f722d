#include "app/onboarding/onboarding_flow.h"

#include "app/input/permissions_monitor.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/onboarding_step_pages.h"
#include "app/onboarding/step_transition.h"
#include "app/shell/app_environment.h"
#include "core/auth/auth_model.h"
#include "ui/design/view_environment.h"

#include <QPainter>

namespace ondrila {

namespace {

// Laid over the entering page while the step changes: the window's colour, thinning as the page
// comes in, and the picture of the page leaving, fading out. Clicks go through to the page.
class StepCurtain : public QWidget {
public:
    StepCurtain(const QVariantAnimation& insertion, const QVariantAnimation& removal, const QPixmap& leaving, QWidget* parent)
        : QWidget(parent)
        , m_insertion(insertion)
        , m_removal(removal)
        , m_leaving(leaving)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor window = palette().color(QPalette::Window);
        window.setAlphaF(float(1 - std::clamp(m_insertion.currentValue().toReal(), 0.0, 1.0)));
        painter.fillRect(rect(), window);
        if (m_leaving.isNull() || m_removal.state() != QAbstractAnimation::Running)
            return;
        painter.setOpacity(m_removal.currentValue().toReal());
        painter.drawPixmap(0, 0, m_leaving);
    }

private:
    const QVariantAnimation& m_insertion;
    const QVariantAnimation& m_removal;
    const QPixmap& m_leaving;
};

} // namespace

int OnboardingFlow::headerWidth(int areaWidth)
{
    return OnboardingPage::columnWidth(areaWidth) - OnboardingPage::columnPadding.left()
        - OnboardingPage::columnPadding.right();
}

StepProgress::Data OnboardingFlow::progress(OnboardingStep step)
{
    return {.stages = {tr("Sign in"), tr("Access"), tr("Shortcuts")},
            .current = progressStage(step),
            .fraction = progressFraction(step)};
}

OnboardingFlow::OnboardingFlow(AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
    , m_model(model)
    , m_header(new StepProgress(progress(model.step()), this))
    , m_curtain(new StepCurtain(m_insertion, m_removal, m_leaving, this))
{
    setObjectName(QStringLiteral("onboarding"));
    setAutoFillBackground(true);
    m_removal.setStartValue(1.0);
    m_removal.setEndValue(0.0);
    connect(&m_removal, &QVariantAnimation::valueChanged, m_curtain, qOverload<>(&QWidget::update));
    connect(&m_removal, &QVariantAnimation::finished, this, [this] { m_leaving = QPixmap(); });
    m_insertion.setStartValue(0.0);
    m_insertion.setEndValue(1.0);
    connect(&m_insertion, &QVariantAnimation::valueChanged, this, &OnboardingFlow::placePage);
    connect(&m_insertion, &QVariantAnimation::finished, this, [this] {
        m_curtain->hide();
        placePage();
    });

    connect(&model, &OnboardingModel::stepChanged, this, &OnboardingFlow::enterStep);
    connect(&environment.auth(), &AuthModel::statusChanged, this,
            [this] { m_model.followSignIn(m_environment.auth().isSignedIn()); });
    enterStep();
}

OnboardingFlow::~OnboardingFlow()
{
    stopPolling();
}

void OnboardingFlow::enterStep()
{
    const bool animated = m_page && isVisible();
    m_insertion.stop();
    m_removal.stop();
    if (m_page) {
        m_leaving = animated ? m_page->grab() : QPixmap();
        // Hidden at once, so its shortcuts are gone; deleted later, as the change may come from
        // one of its own buttons.
        m_page->hide();
        m_page->deleteLater();
    }
    m_page = makeOnboardingStepPage(m_model.step(), m_environment, m_model);
    m_page->setParent(this);
    m_header->setData(progress(m_model.step()));

    const bool reduceMotion = viewEnvironment(*this).reduceMotion;
    m_insertionOffset = animated ? StepTransition::insertionOffset(reduceMotion, m_model.isMovingForward()) : 0;
    if (animated) {
        const Motion insertion = StepTransition::insertionMotion(reduceMotion);
        m_insertion.setDuration(int(insertion.duration.count()));
        m_insertion.setEasingCurve(insertion.curve);
        const Motion removal = StepTransition::removalMotion();
        m_removal.setDuration(int(removal.duration.count()));
        m_removal.setEasingCurve(removal.curve);
    }
    m_curtain->setVisible(animated);
    placePage();
    m_page->show();
    m_curtain->raise();
    m_header->raise();
    if (animated) {
        m_insertion.start();
        m_removal.start();
    }
}

// Puts the page at its place, or on its way there while it enters.
void OnboardingFlow::placePage()
{
    if (!m_page)
        return;
    const qreal progress = m_curtain->isHidden() ? 1 : m_insertion.currentValue().toReal();
    m_page->setGeometry(rect().translated(qRound(m_insertionOffset * (1 - progress)), 0));
    m_curtain->setGeometry(rect());
    m_curtain->update();
}

void OnboardingFlow::layOutHeader()
{
    m_header->setGeometry(headerInset, headerInset, headerWidth(width()), m_header->sizeHint().height());
}

void OnboardingFlow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePage();
    layOutHeader();
}

void OnboardingFlow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_polling) {
        m_polling = true;
        m_environment.permissions().startPolling();
    }
    m_model.followSignIn(m_environment.auth().isSignedIn());
}

void OnboardingFlow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopPolling();
}

void OnboardingFlow::stopPolling()
{
    if (!m_polling)
        return;
    m_polling = false;
    m_environment.permissions().stopPolling();
}

} // namespace ondrila
