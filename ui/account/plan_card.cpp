#include "ui/account/plan_card.h"

#include "ui/account/capsule_label.h"
#include "ui/account/checklist_item.h"
#include "ui/account/plan_button_style.h"
#include "ui/account/progress_spinner.h"
#include "ui/account/stroke_rule.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_spacing.h"
#include "ui/design/ondrila_palette.h"
#include "ui/design/rolling_digits.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QPainter>

namespace ondrila {

namespace {

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

// A struck-through text; read aloud as "was <text>".
TextLabel* struckLabel(TextLabel::Style style, const QString& text, QWidget* parent)
{
    auto* label = new TextLabel(style, text, parent);
    QFont font = label->font();
    font.setStrikeOut(true);
    label->setFont(font);
    label->setAccessibleName(QStringLiteral("was ") + text);
    return label;
}

TextLabel* plainLabel(TextLabel::Style style, const QString& text, QWidget* parent)
{
    auto* label = new TextLabel(style, text, parent);
    label->setAccessibleName(text);
    return label;
}

QWidget* row(QWidget* parent, int spacing, QHBoxLayout** layout)
{
    auto* widget = new QWidget(parent);
    *layout = new QHBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return widget;
}

} // namespace

PlanCard::PlanCard(Data data, OfferCountdown::Clock clock, std::function<void()> onChoose, QWidget* parent)
    : QWidget(parent)
    , m_data(std::move(data))
{
    // The recommended card draws in the dark appearance whatever the window's is.
    if (m_data.plan.recommended)
        setPalette(ondrilaPalette(Appearance::dark));
    setAccessibleName(m_data.plan.name + QStringLiteral(" plan"));
    // Cards share the row's width equally, whatever their content asks for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(nameRow(std::move(clock)));
    auto* tagline = new TextLabel({.text = TextStyle::callout, .foreground = ForegroundStyle::secondary, .wraps = true},
                                  m_data.plan.tagline, this);
    tagline->setAccessibleName(m_data.plan.tagline);
    layout->addWidget(tagline);
    layout->addWidget(priceBlock());
    layout->addWidget(actionButton(std::move(onChoose)));
    layout->addWidget(new StrokeRule(this));
    auto* highlights = new QVBoxLayout;
    highlights->setSpacing(OndrilaSpacing::s);
    for (const QString& highlight : m_data.plan.highlights)
        highlights->addWidget(new ChecklistItem(highlight, ForegroundStyle::primary, this));
    layout->addLayout(highlights);
    layout->addStretch(1);
}

QWidget* PlanCard::nameRow(OfferCountdown::Clock clock)
{
    auto* holder = new QWidget(this);
    m_nameRow = new QBoxLayout(QBoxLayout::LeftToRight, holder);
    m_nameRow->setContentsMargins(0, 0, 0, 0);
    m_nameRow->setSpacing(OndrilaSpacing::s);

    QHBoxLayout* nameLayout = nullptr;
    m_nameAndTag = row(holder, OndrilaSpacing::s, &nameLayout);
    nameLayout->addWidget(plainLabel({.text = TextStyle::title3, .weight = QFont::DemiBold}, m_data.plan.name, holder));
    if (m_data.isCurrent) {
        nameLayout->addWidget(new CapsuleLabel(
            {.textColor = [](const QPalette& palette) { return foreground(palette, ForegroundStyle::primary); },
             .fill = [](const QPalette& palette) { return OndrilaColor::primary(palette, 0.12); }},
            QStringLiteral("Your plan"), holder));
    }
    m_nameRow->addWidget(m_nameAndTag, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (m_data.showsCountdown) {
        m_countdown = new OfferCountdown(std::move(clock), holder);
        m_nameRow->addWidget(m_countdown, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_nameRow->addStretch(1);
    return holder;
}

void PlanCard::fitNameRow()
{
    if (!m_countdown)
        return;
    const int needed = m_nameAndTag->sizeHint().width() + m_nameRow->spacing() + m_countdown->sizeHint().width();
    const int available = width() - 2 * padding;
    const QBoxLayout::Direction direction = needed <= available ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (m_nameRow->direction() != direction)
        m_nameRow->setDirection(direction);
}

void PlanCard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitNameRow();
}

QWidget* PlanCard::priceBlock()
{
    auto* block = new QWidget(this);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const TextLabel::Style caption {.text = TextStyle::caption, .foreground = ForegroundStyle::secondary};
    if (!m_data.prices) {
        m_priceSpinner = new ProgressSpinner(block);
        auto* frame = new QHBoxLayout;
        frame->addWidget(m_priceSpinner, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto* holder = new QWidget(block);
        holder->setFixedHeight(priceSpinnerHeight);
        holder->setLayout(frame);
        frame->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(holder);
        layout->addWidget(new TextLabel(caption, QStringLiteral(" "), block));
        return block;
    }
    const PlanPicker::PriceTexts& prices = *m_data.prices;

    QHBoxLayout* priceLayout = nullptr;
    layout->addWidget(row(block, OndrilaSpacing::xs, &priceLayout));
    m_price = new RollingDigits(block);
    QFont priceFont = textFont(font(), TextStyle::title2, QFont::DemiBold);
    priceFont.setPixelSize(pricePixelSize);
    m_price->setFont(priceFont);
    m_price->setText(prices.price);
    priceLayout->addWidget(m_price, 0, Qt::AlignBottom);
    if (prices.struckPrice) {
        priceLayout->addWidget(
            struckLabel({.text = TextStyle::title3, .weight = QFont::Medium, .foreground = ForegroundStyle::tertiary},
                        *prices.struckPrice, block),
            0, Qt::AlignBottom);
    }
    priceLayout->addWidget(plainLabel({.text = TextStyle::body, .foreground = ForegroundStyle::secondary},
                                      QStringLiteral("/ month"), block),
                           0, Qt::AlignBottom);
    priceLayout->addStretch(1);

    QHBoxLayout* noteLayout = nullptr;
    layout->addWidget(row(block, OndrilaSpacing::xs, &noteLayout));
    if (prices.struckTotal)
        noteLayout->addWidget(struckLabel(caption, *prices.struckTotal, block));
    noteLayout->addWidget(plainLabel(caption, prices.note, block));
    if (prices.saving) {
        noteLayout->addWidget(new CapsuleLabel(
            {.horizontalPadding = 6,
             .verticalPadding = 1,
             .textColor = [](const QPalette& palette) { return OndrilaColor::green.resolved(appearanceOf(palette)); },
             .fill = [](const QPalette& palette) {
                 return withAlpha(OndrilaColor::green.resolved(appearanceOf(palette)), 0.15);
             }},
            *prices.saving, block));
    }
    noteLayout->addStretch(1);
    return block;
}

QWidget* PlanCard::actionButton(std::function<void()> onChoose)
{
    const bool prominent = m_data.plan.recommended && !m_data.isCurrent;
    // While busy the title gives way to the spinner; the button keeps the card's width.
    m_button = new OndrilaButton({.title = m_data.busy ? QString() : m_data.actionTitle,
                                  .style = PlanButtonStyle {prominent}.style()},
                                 this);
    m_button->setAccessibleName(m_data.actionTitle);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setEnabled(m_data.enabled);
    connect(m_button, &QAbstractButton::clicked, this, [onChoose = std::move(onChoose)] {
        if (onChoose)
            onChoose();
    });
    if (m_data.busy) {
        m_buttonSpinner = new ProgressSpinner(m_button);
        m_buttonSpinner->setColor(m_button->look().label);
        auto* centre = new QHBoxLayout(m_button);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(m_buttonSpinner, 0, Qt::AlignCenter);
    }
    return m_button;
}

void PlanCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const RoundedShape shape = RoundedShape::rounded(cornerRadius);
    const QRectF bounds = rect();
    if (m_data.plan.recommended) {
        painter.fillPath(shape.path(bounds), QColor(nearBlack));
        strokeInside(painter, shape, bounds, withAlpha(Qt::white, 0.1));
    } else {
        const Appearance appearance = appearanceOf(*this);
        painter.fillPath(shape.path(bounds), OndrilaColor::card.resolved(appearance));
        strokeInside(painter, shape, bounds, OndrilaColor::stroke.resolved(appearance));
    }
}

} // namespace ondrila
