#include "app/onboarding/done_step.h"

#include "app/onboarding/done_step_texts.h"
#include "app/onboarding/large_shortcut_row.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/return_key.h"
#include "app/onboarding/stage_divider.h"
#include "app/onboarding/step_column.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/design/appearance.h"
#include "ui/design/glass_look.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/symbol_icon.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"
#include "ui/design/view_environment.h"
#include "ui/hud/accessibility_hidden.h"
#include "ui/hud/soft_shadow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ondrila {

namespace {

using Chord = FnGestureRecognizer::Chord;

constexpr int reminderSpacing = 8;
constexpr qreal shadowOpacity = 0.08;
constexpr qreal shadowRadius = 24;
constexpr QPointF shadowOffset {0, 12};
constexpr QMargins shadowMargins {24, 12, 24, 36};

// The "waveform" before the reminder, in the accent colour.
class ReminderSymbol : public QWidget {
public:
    explicit ReminderSymbol(QWidget* parent)
        : QWidget(parent)
    {
        hideFromAccessibility(*this);
        const int side = textPixelSize(TextStyle::title3) + 2;
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).drawPixmap(0, 0, symbolPixmap(QStringLiteral("waveform"), size(), OndrilaColor::ink.resolved(*this),
                                                     devicePixelRatioF()));
    }
};

// The shortcuts on glass with a soft shadow; the widget reaches beyond the card so the shadow shows.
class ShortcutCard : public QWidget {
public:
    ShortcutCard(const ShortcutSet& shortcuts, QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setMaximumWidth(DoneStep::cardMaximumWidth + shadowMargins.left() + shadowMargins.right());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(shadowMargins + QMargins(DoneStep::cardPadding, DoneStep::cardPadding,
                                                            DoneStep::cardPadding, DoneStep::cardPadding));
        layout->setSpacing(0);
        for (const Chord chord : {Chord::dictate, Chord::edit, Chord::ask}) {
            if (chord != Chord::dictate) {
                layout->addSpacing(DoneStep::dividerPadding);
                layout->addWidget(new StageDivider(1, this));
                layout->addSpacing(DoneStep::dividerPadding);
            }
            layout->addWidget(new LargeShortcutRow({chord, shortcuts[chord]}, this));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF card = rect().marginsRemoved(shadowMargins);
        const RoundedShape shape = RoundedShape::rounded(DoneStep::cardRadius);
        paintShadow(painter, shape, card, shadowOpacity, shadowRadius, shadowOffset);
        paintGlass(painter, shape, card, glassPaint(glassLook(viewEnvironment(*this)), appearanceOf(*this)));
    }
};

} // namespace

DoneStep::DoneStep(AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
{
    setObjectName(QStringLiteral("done"));
    const StepColumn column = StepColumn::make(DoneStepTexts::eyebrow(), OndrilaColor::green, DoneStepTexts::titleLead(), DoneStepTexts::titleTail());
    QWidget* content = column.widget;
    auto* reminderLine = new QHBoxLayout;
    reminderLine->setSpacing(reminderSpacing);
    reminderLine->addWidget(new ReminderSymbol(content), 0, Qt::AlignTop);
    m_reminder = new TextLabel({.text = TextStyle::title3, .weight = std::nullopt, .foreground = ForegroundStyle::secondary, .wraps = true}, content);
    reminderLine->addWidget(m_reminder, 1);
    column.layout->addLayout(reminderLine);

    m_stage = new QWidget;
    new QVBoxLayout(m_stage);
    m_stage->layout()->setContentsMargins(0, 0, 0, 0);

    m_start = new OndrilaButton({.title = DoneStepTexts::startUsing(), .symbol = {}, .style = ButtonStyle::primary});
    connect(m_start, &QAbstractButton::clicked, &model, &OnboardingModel::finish);
    makeReturnKeyButton(*m_start);

    m_page = new OnboardingPage({.stageTint = OndrilaColor::green,
                                 .onBack = [&model] { model.back(); },
                                 .content = content,
                                 .stage = m_stage,
                                 .footer = m_start},
                                this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);

    connect(&environment.settings(), &AppSettings::shortcutsChanged, this, &DoneStep::follow);
    follow();
}

void DoneStep::follow()
{
    const ShortcutSet shortcuts = m_environment.settings().shortcuts();
    m_reminder->setText(DoneStepTexts::reminder(shortcuts.dictate.keyLabels()));
    delete m_card;
    m_card = new ShortcutCard(shortcuts, m_stage);
    static_cast<QVBoxLayout*>(m_stage->layout())->addWidget(m_card, 0, Qt::AlignCenter);
}

} // namespace ondrila
