#include "app/onboarding/practice_parts.h"

#include "app/onboarding/inline_hud.h"
#include "app/onboarding/onboarding_model.h"
#include "app/onboarding/onboarding_page.h"
#include "app/onboarding/practice_texts.h"
#include "app/onboarding/return_key.h"
#include "ui/design/display_title.h"
#include "ui/design/eyebrow.h"
#include "ui/design/key_combo.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_label.h"
#include "ui/design/text_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ondrila {

namespace {

std::vector<QString> keyVector(const QStringList& keys)
{
    return {keys.begin(), keys.end()};
}

} // namespace

PracticeHeader::PracticeHeader(const Data& data, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(new Eyebrow({data.eyebrow, data.theme.tint}), 0, Qt::AlignLeft);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(titleSpacing);
    titleRow->addWidget(new DisplayTitle({.lead = data.title, .tail = std::nullopt, .eyebrow = std::nullopt,
                                          .eyebrowTint = data.theme.tint, .size = titleSize}),
                        0, Qt::AlignVCenter);
    m_keys = new KeyCombo({.keys = keyVector(data.keys), .theme = data.theme, .isActive = false});
    titleRow->addWidget(m_keys, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    auto* subtitle = new TextLabel({.text = TextStyle::title3, .weight = std::nullopt, .foreground = ForegroundStyle::secondary,
                                    .wraps = true},
                                   data.subtitle);
    subtitle->setAccessibleName(data.subtitle);
    column->addWidget(subtitle);
}

PracticeEditor::PracticeEditor(const QString& placeholder, const QString& accessibleName, QWidget* parent)
    : QWidget(parent)
    , m_editor(new QPlainTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(m_editor);
    m_editor->setFixedHeight(editorHeight);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setAutoFillBackground(false);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setFont(textFont(font(), TextStyle::body));
    m_editor->setPlaceholderText(placeholder);
    m_editor->setAccessibleName(accessibleName);
    m_editor->setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyColors();
}

void PracticeEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::rounded(cornerRadius).path(rect()), OndrilaColor::fill.resolved(*this));
}

void PracticeEditor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyColors();
    QWidget::changeEvent(event);
}

// The placeholder in the tertiary style, over no background of the editor's own.
void PracticeEditor::applyColors()
{
    QPalette colors = m_editor->palette();
    colors.setColor(QPalette::PlaceholderText, foreground(palette(), ForegroundStyle::tertiary));
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    m_editor->setPalette(colors);
}

void PracticeFrame::addToStage(QWidget* widget, Qt::Alignment alignment) const
{
    // Before the inline HUD and the stretch under it.
    stage->insertWidget(stage->count() - 2, widget, 0, alignment);
}

PracticeFrame PracticeFrame::make(QWidget& owner, AppEnvironment& environment, OnboardingModel& model,
                                  const DynamicColor& stageTint, int stageSpacing)
{
    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(contentSpacing);

    auto* stage = new QWidget;
    auto* stageLayout = new QVBoxLayout(stage);
    stageLayout->setContentsMargins(0, 0, 0, 0);
    stageLayout->setSpacing(stageSpacing);
    stageLayout->addStretch(1);
    auto* inlineHUD = new InlineHUD(environment);
    stageLayout->addWidget(inlineHUD);
    stageLayout->addStretch(1);

    auto* next = new OndrilaButton({.title = PracticeTexts::continueTitle(), .symbol = {}, .style = ButtonStyle::primary});
    QObject::connect(next, &QAbstractButton::clicked, &model, &OnboardingModel::advance);
    makeReturnKeyButton(*next);
    next->setEnabled(false);

    auto* page = new OnboardingPage({.stageTint = stageTint,
                                     .onBack = [&model] { model.back(); },
                                     .content = content,
                                     .stage = stage,
                                     .footer = next},
                                    &owner);
    auto* layout = new QVBoxLayout(&owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    return {page, contentLayout, stageLayout, inlineHUD, next};
}

QCoro::Task<> focusAfterDelay(QPointer<QWidget> page, SleepFunction sleep, std::stop_token stop, std::function<void()> step)
{
    const bool slept = co_await sleep(practiceFocusDelay, stop);
    Q_UNUSED(slept); // a stop ends the wait, not the step
    if (page)
        step();
}

PressLine::PressLine(int number, const ActionTheme& theme, QString after, QWidget* parent)
    : PracticeLine({.number = number, .done = false, .text = PracticeTexts::press()}, parent)
    , m_after(std::move(after))
    , m_keys(new KeyCombo({.keys = {}, .theme = theme, .isActive = false}))
{
    addTrailing(m_keys);
    if (!m_after.isEmpty())
        addTrailing(new TextLabel({.text = TextStyle::body}, m_after));
}

void PressLine::setState(bool done, const QStringList& keys)
{
    m_keys->setData({.keys = keyVector(keys), .theme = m_keys->data().theme, .isActive = false});
    QString spoken = PracticeTexts::press() + u' ' + PracticeTexts::keys(keys);
    if (!m_after.isEmpty())
        spoken += u' ' + m_after;
    setData({.number = data().number, .done = done, .text = PracticeTexts::press(), .spokenText = spoken});
}

} // namespace ondrila
