#include "app/account/insert_demo.h"

#include "app/account/insert_demo_texts.h"
#include "app/onboarding/mock_app_card.h"
#include "app/onboarding/stage_divider.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/single_element_accessible.h"
#include "ui/design/spring.h"
#include "ui/design/text_label.h"
#include "ui/design/view_environment.h"
#include "ui/hud/recording_hud.h"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace ondrila {

namespace {

constexpr int bodySpacing = 8;
constexpr int greetingGap = 4;
constexpr double listeningDelay = 0.6;

QAccessibleInterface* demoInterface(const QString&, QObject* object)
{
    if (auto* demo = qobject_cast<InsertDemo*>(object))
        // One described picture: its children are not read.
        return new SingleElementAccessible(demo, QAccessible::Graphic, InsertDemoTexts::accessibleLabel());
    return nullptr;
}

TransformEffect::Values hudValues(bool shown)
{
    return shown ? TransformEffect::Values {} : TransformEffect::Values {0, InsertDemo::hiddenHUDScale, InsertDemo::hiddenHUDScale, 0, InsertDemo::hiddenHUDBlur};
}

HUDState hudState(const InsertDemoFrame& frame)
{
    switch (frame.hud) {
    case InsertDemoFrame::HUD::listening:
        return HUDState::listening(HUDMode::dictate(),
                                   frame.cycleStart
                                       + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(listeningDelay)));
    case InsertDemoFrame::HUD::loading: return HUDState::transcribing(HUDMode::dictate());
    case InsertDemoFrame::HUD::finished:
    case InsertDemoFrame::HUD::hidden: return HUDState::finished(HUDMode::dictate());
    }
    return HUDState::finished(HUDMode::dictate());
}

QString bodyHtml(const InsertDemoFrame& frame, const QColor& ink)
{
    const QString sentence = frame.inserted ? InsertDemoTexts::insertedSentence().toHtmlEscaped() : QString();
    return sentence + QStringLiteral("<span style=\"color:%1\">%2</span>")
                          .arg(ink.name(), InsertDemoTexts::caret(frame.caretVisible).toHtmlEscaped());
}

} // namespace

InsertDemo::InsertDemo(const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_start(clock.now())
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(demoInterface);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAccessibleName(InsertDemoTexts::accessibleLabel());

    // The e-mail.
    auto* mail = new QWidget;
    auto* recipientRow = new QHBoxLayout;
    recipientRow->setSpacing(4);
    recipientRow->addWidget(new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, false},
                                          InsertDemoTexts::recipientLabel()));
    recipientRow->addWidget(new TextLabel({TextStyle::callout, {}, ForegroundStyle::primary, false}, InsertDemoTexts::recipient()));
    recipientRow->addStretch(1);
    m_body = new QLabel;
    m_body->setTextFormat(Qt::RichText);
    m_body->setWordWrap(true);
    m_body->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_body->setMinimumHeight(bodyMinimumHeight);
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_insertedChange = std::make_unique<ChangeFade>(*m_body, easeOut(std::chrono::milliseconds(300)));
    auto* mailLayout = new QVBoxLayout(mail);
    mailLayout->setContentsMargins(0, 0, 0, 0);
    mailLayout->setSpacing(bodySpacing);
    mailLayout->addLayout(recipientRow);
    mailLayout->addWidget(new StageDivider(1, mail));
    mailLayout->addSpacing(greetingGap);
    mailLayout->addWidget(new TextLabel({TextStyle::body, {}, ForegroundStyle::primary, false}, InsertDemoTexts::greeting()));
    mailLayout->addWidget(m_body);
    auto* card = new MockAppCard({InsertDemoTexts::app(), InsertDemoTexts::appSymbol(), OndrilaColor::blue, cardWidth},
                                 mail, this);

    // The words heard so far.
    m_heard = new TextLabel({.text = TextStyle::title3, .weight = {}, .foreground = ForegroundStyle::secondary, .wraps = true}, this);
    QFont italic = m_heard->font();
    italic.setItalic(true);
    m_heard->setFont(italic);
    m_heard->setAlignment(Qt::AlignCenter);
    m_heard->setFixedSize(heardSize);
    m_heardOpacity = new QGraphicsOpacityEffect(m_heard);
    m_heard->setGraphicsEffect(m_heardOpacity);

    // The HUD, which never takes a click.
    m_hud = new RecordingHUD({HUDState::finished(HUDMode::dictate()), LevelHistory(Frame::levelCount), LoadingProgress::idle(), {}}, {[] {}, [] {}, [](const FollowUpChip&) {}, [] {}},
                             clock, this);
    m_hud->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hud->setFixedSize(m_hud->sizeHint());
    m_hudEffect = new TransformEffect(m_hud);
    m_hud->setGraphicsEffect(m_hudEffect);
    setHUDValues(hudValues(false));
    connect(&m_hudMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        setHUDValues(TransformEffect::interpolated(m_hudFrom, m_hudTo, value.toReal()));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addStretch(1);
    layout->addWidget(card, 0, Qt::AlignHCenter);
    layout->addWidget(m_heard, 0, Qt::AlignHCenter);
    layout->addWidget(m_hud, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // At the window's least width the stage is narrower than the card: the example is clipped
    // rather than widening the window.
    setMinimumSize(1, 1);

    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &InsertDemo::refresh);
    refresh();
}

QString InsertDemo::bodyText() const
{
    return (m_frame.inserted ? InsertDemoTexts::insertedSentence() : QString())
        + InsertDemoTexts::caret(m_frame.caretVisible);
}

QString InsertDemo::heardText() const
{
    return m_heard->text();
}

bool InsertDemo::showsHeard() const
{
    return m_heardOpacity->opacity() > 0;
}

void InsertDemo::refresh()
{
    if (viewEnvironment(*this).reduceMotion) {
        apply(Frame::still(m_clock.now()));
        return;
    }
    const double elapsed = std::chrono::duration<double>(m_clock.now() - m_start).count();
    apply(frame(elapsed, m_start));
}

void InsertDemo::apply(const Frame& next)
{
    const bool first = !m_applied;
    const Frame previous = std::exchange(m_frame, next);
    m_applied = true;
    const auto showBody = [&] { m_body->setText(bodyHtml(next, OndrilaColor::ink.resolved(*this))); };
    if (!first && previous.inserted != next.inserted)
        m_insertedChange->change(showBody);
    else if (first || previous.caretVisible != next.caretVisible)
        showBody();
    if (first || previous.heard != next.heard)
        m_heard->setText(InsertDemoTexts::heardLine(next.heard));
    // An effect at rest is switched off: the HUD and the words then draw as they are, also into
    // pictures, which effects do not reach.
    m_heardOpacity->setOpacity(next.hud == Frame::HUD::listening ? 1 : 0);
    m_heardOpacity->setEnabled(m_heardOpacity->opacity() < 1);
    const RecordingHUD::Data hud {hudState(next), next.levels, next.progress, {}};
    if (!(hud.state == m_hud->data().state && hud.levels == m_hud->data().levels
          && hud.progress == m_hud->data().progress))
        m_hud->setData(hud);
    const bool shown = next.hud != Frame::HUD::hidden;
    if (first || shown != (previous.hud != Frame::HUD::hidden))
        moveHUD(shown);
}

void InsertDemo::moveHUD(bool shown)
{
    m_hudFrom = m_hudMotion.state() == QAbstractAnimation::Running ? m_hudEffect->values() : hudValues(!shown);
    m_hudTo = hudValues(shown);
    m_hudMotion.stop();
    if (!isVisible()) {
        setHUDValues(m_hudTo);
        return;
    }
    const Motion motion = standardMotion(viewEnvironment(*this).reduceMotion);
    m_hudMotion.setDuration(int(motion.duration.count()));
    m_hudMotion.setEasingCurve(motion.curve);
    m_hudMotion.setStartValue(0.0);
    m_hudMotion.setEndValue(1.0);
    m_hudMotion.start();
}

void InsertDemo::setHUDValues(const TransformEffect::Values& values)
{
    m_hudEffect->setValues(values);
    m_hudEffect->setEnabled(values != TransformEffect::Values {});
}

void InsertDemo::followMotionSetting()
{
    const bool runs = isVisible() && !viewEnvironment(*this).reduceMotion;
    if (runs && !m_timer.isActive()) {
        m_timer.start();
        refresh();
    } else if (!runs && m_timer.isActive()) {
        m_timer.stop();
        refresh();
    }
}

void InsertDemo::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && m_applied)
        m_body->setText(bodyHtml(m_frame, OndrilaColor::ink.resolved(*this)));
}

void InsertDemo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followMotionSetting();
}

void InsertDemo::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    followMotionSetting();
}

void InsertDemo::paintEvent(QPaintEvent* event)
{
    // A change of the view environment repaints the window; the loop follows Reduce Motion here.
    QWidget::paintEvent(event);
    followMotionSetting();
}

} // namespace ondrila
