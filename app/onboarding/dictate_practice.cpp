#include "app/onboarding/dictate_practice.h"

#include "app/input/shortcut_probe.h"
#include "app/onboarding/mock_app_card.h"
#include "app/onboarding/practice_card.h"
#include "app/onboarding/practice_rules.h"
#include "app/onboarding/practice_texts.h"
#include "app/onboarding/success_note.h"
#include "app/shell/app_environment.h"
#include "app/shell/app_settings.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"
#include "ui/hud/accessibility_hidden.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ondrila {

namespace {

constexpr int avatarSize = 28;
constexpr int bubbleSpacing = 8;
constexpr QMargins bubblePadding {12, 8, 12, 8};
constexpr qreal bubbleRadius = 14;

// The sender's initial, bold and white, on a purple gradient circle.
class Avatar : public QWidget {
public:
    explicit Avatar(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        hideFromAccessibility(*this);
        setFixedSize(avatarSize, avatarSize);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor purple = OndrilaColor::systemPurple.resolved(*this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, purple.lighter(125));
        gradient.setColorAt(1, purple);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(rect());
        painter.setPen(Qt::white);
        painter.setFont(textFont(font(), TextStyle::callout, QFont::Bold));
        painter.drawText(rect(), Qt::AlignCenter, PracticeTexts::incomingAvatar());
    }
};

// The incoming message on a rounded fill.
class Bubble : public QWidget {
public:
    explicit Bubble(const QString& text, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(bubblePadding);
        auto* label = new TextLabel({.text = TextStyle::body, .wraps = true}, text, this);
        label->setAccessibleName(text);
        layout->addWidget(label);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(RoundedShape::rounded(bubbleRadius).path(rect()), OndrilaColor::fillPressed.resolved(*this));
    }
};

} // namespace

DictatePractice::DictatePractice(AppEnvironment& environment, OnboardingModel& model, QWidget* parent)
    : PracticePage(environment, model,
                   {.chord = Chord::dictate,
                    .animatedPart = AnimatedPart::stage,
                    .stageTint = OndrilaColor::ink,
                    .stageSpacing = stageSpacing,
                    .title = PracticeTexts::dictateTitle(),
                    .subtitle = PracticeTexts::dictateSubtitle()},
                   parent)
{
    setObjectName(QStringLiteral("dictate"));
    m_press = new PressLine(1, ActionTheme::dictate, PracticeTexts::readAloud());
    auto* sample = new TextLabel({.text = TextStyle::title3, .weight = QFont::Medium, .wraps = true}, PracticeTexts::quotedDictateSample());
    QFont italic = sample->font();
    italic.setItalic(true);
    sample->setFont(italic);
    sample->setContentsMargins(sampleInset, 0, 0, 0);
    sample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sample->setAccessibleName(PracticeTexts::dictateSample());
    m_replyLine = new PracticeLine({.number = 2, .done = false, .text = PracticeTexts::pressAgainToReply()});
    m_frame.content->addWidget(new PracticeCard(ActionTheme::dictate.tint, {m_press, sample, m_replyLine}));

    m_frame.addToStage(new MockAppCard({PracticeTexts::messagesApp(), QStringLiteral("message.fill"), OndrilaColor::systemGreen, cardWidth},
                                       buildMessages()));
    m_notes = new QWidget;
    auto* notes = new QVBoxLayout(m_notes);
    notes->setContentsMargins(notesInset, 0, 0, 0);
    notes->setSpacing(notesSpacing);
    for (const QString& text : PracticeTexts::dictateNotes())
        notes->addWidget(new SuccessNote(text), 0, Qt::AlignLeft);
    m_notes->hide();
    m_frame.addToStage(m_notes);

    connect(m_reply, &QPlainTextEdit::textChanged, this, &DictatePractice::follow);
    follow();
}

QWidget* DictatePractice::buildMessages()
{
    auto* messages = new QWidget;
    auto* column = new QVBoxLayout(messages);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(messageSpacing);
    auto* incoming = new QHBoxLayout;
    incoming->setSpacing(bubbleSpacing);
    incoming->addWidget(new Avatar, 0, Qt::AlignTop);
    incoming->addWidget(new Bubble(PracticeTexts::incomingMessage()), 0, Qt::AlignTop);
    incoming->addStretch(1);
    column->addLayout(incoming);
    auto* editor = new PracticeEditor(PracticeTexts::replyPlaceholder(), PracticeTexts::replyPlaceholder());
    m_reply = editor->editor();
    column->addWidget(editor);
    return messages;
}

bool DictatePractice::isDone() const
{
    return PracticeRules::dictateDone(m_environment.shortcutProbe().pressed(), m_reply->toPlainText());
}

void DictatePractice::appeared()
{
    focusLater([this] { m_reply->setFocus(Qt::OtherFocusReason); });
}

void DictatePractice::follow()
{
    PracticePage::follow();
    const bool done = isDone();
    m_press->setState(wasPressed(), keys());
    m_replyLine->setData({.number = 2, .done = done, .text = PracticeTexts::pressAgainToReply()});
    showPart(done, [&] { m_notes->setVisible(done); });
    m_frame.next->setEnabled(done);
}

} // namespace ondrila
