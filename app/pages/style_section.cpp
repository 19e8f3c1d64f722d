#include "app/pages/style_section.h"

#include "app/pages/dictation_texts.h"
#include "app/pages/style_card.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_field_modifier.h"
#include "ui/design/rounded_shape.h"
#include "ui/design/text_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QPlainTextEdit>

#include <algorithm>

namespace ondrila {

namespace {

// Selectable plain text that wraps.
TextLabel* selectableText(ForegroundStyle foreground, QWidget* parent)
{
    auto* label = new TextLabel({TextStyle::body, {}, foreground, true}, parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

int StyleSection::columns(int width)
{
    return std::max(1, (width + gridSpacing) / (minimumColumnWidth + gridSpacing));
}

StyleSection::StyleSection(Callbacks callbacks, QWidget* parent)
    : PageCard(spacing, parent)
    , m_callbacks(std::move(callbacks))
{
    column()->addWidget(new TextLabel({TextStyle::body, QFont::DemiBold, ForegroundStyle::primary, false}, DictationTexts::style(), this));
    column()->addWidget(
        new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true}, DictationTexts::styleBlurb(), this));

    m_gridArea = new QWidget(this);
    m_grid = new QGridLayout(m_gridArea);
    m_grid->setContentsMargins(0, sectionPadding, 0, 0);
    m_grid->setHorizontalSpacing(gridSpacing);
    m_grid->setVerticalSpacing(gridSpacing);
    m_gridArea->installEventFilter(this);
    column()->addWidget(m_gridArea);

    m_exampleArea = new QWidget(this);
    auto* exampleColumn = new QVBoxLayout(m_exampleArea);
    exampleColumn->setContentsMargins(0, sectionPadding, 0, 0);
    m_example = new StyleExample(m_exampleArea);
    exampleColumn->addWidget(m_example);
    column()->addWidget(m_exampleArea);

    m_panel = new QWidget(this);
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(0, sectionPadding, 0, 0);
    panel->setSpacing(spacing);
    auto* header = new QHBoxLayout;
    header->addWidget(new TextLabel({TextStyle::callout, QFont::Medium, ForegroundStyle::primary, false}, DictationTexts::yourInstruction(), m_panel),
                      0, Qt::AlignBaseline);
    header->addStretch(1);
    m_counter = new TextLabel({TextStyle::caption, {}, ForegroundStyle::secondary, false}, m_panel);
    header->addWidget(m_counter, 0, Qt::AlignBaseline);
    panel->addLayout(header);

    m_editor = new QPlainTextEdit;
    m_editor->setPlaceholderText(DictationTexts::instructionPlaceholder());
    m_editor->setAccessibleName(DictationTexts::instructionPlaceholder());
    m_editor->setTabChangesFocus(true);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setFont(textFont(m_editor->font(), TextStyle::body));
    m_editor->setFixedHeight(editorHeight);
    panel->addWidget(fieldChrome(m_editor));
    panel->addWidget(new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, true},
                                   DictationTexts::instructionHint(), m_panel));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(spacing);
    buttons->addStretch(1);
    m_cancel = new OndrilaButton({DictationTexts::cancel(), {}, ButtonStyle::secondary}, m_panel);
    m_cancel->setAccessibleName(DictationTexts::cancel());
    buttons->addWidget(m_cancel);
    m_confirm = new OndrilaButton({DictationTexts::confirm(false), {}, ButtonStyle::primary}, m_panel);
    buttons->addWidget(m_confirm);
    panel->addLayout(buttons);
    column()->addWidget(m_panel);

    connect(m_cancel, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onCancel)
            m_callbacks.onCancel();
    });
    connect(m_confirm, &QAbstractButton::clicked, this, [this] {
        if (m_callbacks.onConfirm && m_data.panel.confirmEnabled)
            m_callbacks.onConfirm();
    });
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingDraft && m_callbacks.onDraftEdited)
            m_callbacks.onDraftEdited();
    });

    setData({});
}

void StyleSection::setData(Data data)
{
    const bool stylesChanged = data.styles != m_data.styles;
    m_data = std::move(data);
    if (stylesChanged || m_cards.empty())
        rebuildCards();
    for (StyleCard* card : m_cards)
        card->setData({card->data().style, card->data().style.id == m_data.panel.shownStyle});

    const StylePanel& panel = m_data.panel;
    m_exampleArea->setVisible(panel.below == StylePanel::Below::example);
    m_example->setTexts(m_data.exampleSaid, panel.example);

    m_panel->setVisible(panel.below == StylePanel::Below::instruction);
    m_counter->setText(DictationTexts::instructionCount(panel.draftLength));
    m_counter->setTint(panel.draftTooLong ? std::optional(OndrilaColor::systemRed) : std::nullopt);
    m_cancel->setVisible(panel.showsCancel);
    const QString confirm = DictationTexts::confirm(panel.customSaved);
    m_confirm->setData({confirm, {}, ButtonStyle::primary});
    m_confirm->setAccessibleName(confirm);
    m_confirm->setEnabled(panel.confirmEnabled);
}

QString StyleSection::draft() const
{
    return m_editor->toPlainText();
}

void StyleSection::setDraft(const QString& draft)
{
    if (draft == m_editor->toPlainText())
        return;
    m_settingDraft = true;
    m_editor->setPlainText(draft);
    m_settingDraft = false;
}

bool StyleSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_gridArea && event->type() == QEvent::Resize && columns(m_gridArea->width()) != m_columns)
        placeCards();
    return PageCard::eventFilter(watched, event);
}

void StyleSection::rebuildCards()
{
    // A choice arrives from a card, which must outlive its own signal.
    for (StyleCard* card : m_cards) {
        m_grid->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    for (const DictationStyle& style : m_data.styles) {
        auto* card = new StyleCard({style, false}, m_gridArea);
        connect(card, &QAbstractButton::clicked, this, [this, style] {
            if (m_callbacks.onChoose)
                m_callbacks.onChoose(style);
        });
        m_cards.push_back(card);
    }
    placeCards();
}

void StyleSection::placeCards()
{
    m_columns = columns(m_gridArea->width());
    for (StyleCard* card : m_cards)
        m_grid->removeWidget(card);
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
    for (size_t index = 0; index < m_cards.size(); ++index)
        m_grid->addWidget(m_cards[index], int(index) / m_columns, int(index) % m_columns);
    for (int column = 0; column < m_columns; ++column)
        m_grid->setColumnStretch(column, 1);
    m_gridArea->setVisible(!m_cards.empty());
}

StyleExample::StyleExample(QWidget* parent)
    : QWidget(parent)
    , m_insertedChange(*this, easeOut(std::chrono::milliseconds(150)))
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(padding, padding, padding, padding);
    rows->setSpacing(StyleSection::spacing);
    const auto addRow = [&](const QString& title, ForegroundStyle foreground) {
        auto* row = new QVBoxLayout;
        row->setSpacing(2);
        row->addWidget(new TextLabel({TextStyle::caption, {}, ForegroundStyle::tertiary, false}, title, this));
        TextLabel* text = selectableText(foreground, this);
        row->addWidget(text);
        rows->addLayout(row);
        return text;
    };
    m_said = addRow(DictationTexts::youSay(), ForegroundStyle::secondary);
    m_inserted = addRow(DictationTexts::ondrilaWrites(), ForegroundStyle::primary);
}

void StyleExample::setTexts(const QString& said, const QString& inserted)
{
    m_said->setText(said);
    if (inserted == m_inserted->text())
        return;
    m_insertedChange.change([&] { m_inserted->setText(inserted); });
}

void StyleExample::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(RoundedShape::rounded(cornerRadius).path(QRectF(rect())), OndrilaColor::fill.resolved(*this));
}

} // namespace ondrila
