#include "app/pages/custom_action_editor.h"

#include "app/pages/actions_texts.h"
#include "app/pages/delete_confirmation.h"
#include "core/api/api_error.h"
#include "core/stores/action_limits.h"
#include "core/stores/actions_store.h"
#include "ui/design/action_symbols.h"
#include "ui/design/action_theme.h"
#include "ui/design/flow_layout.h"
#include "ui/design/line_limited_label.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/ondrila_field_modifier.h"
#include "ui/design/symbol_picker.h"
#include "ui/design/text_label.h"
#include "ui/hud/accessibility_hidden.h"
#include "ui/hud/action_chip_label.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>

namespace ondrila {

namespace {

// The chip as the popover will show it, outlined in the Edit colour.
class ChipPreview : public ActionChipLabel {
public:
    using ActionChipLabel::ActionChipLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ActionChipLabel::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal inset = CustomActionEditor::chipBorderWidth / 2;
        const QRectF capsule = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(ActionTheme::edit.tint.resolved(*this), CustomActionEditor::chipBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    }
};

QStringList pickerSymbols()
{
    QStringList symbols;
    for (QStringView symbol : ActionSymbols::all)
        symbols.append(symbol.toString());
    return symbols;
}

// The label over a field. The field carries the same text as its accessible name, so assistive
// technologies skip the label.
TextLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new TextLabel({TextStyle::headline, QFont::Medium, ForegroundStyle::primary, false}, parent);
    hideFromAccessibility(*label); // before setText, which announces the label
    label->setText(text);
    return label;
}

} // namespace

CustomActionEditor::CustomActionEditor(ActionsStore& store, std::optional<UserAction> editing, QWidget* parent)
    : SheetDialog(sheetSize, parent)
    , m_store(store)
    , m_editing(std::move(editing))
{
    setWindowTitle(ActionsTexts::editorTitle(isEditing()));
    if (m_editing) {
        m_form.symbol = m_editing->symbol;
        m_form.instruction = m_editing->instruction.value_or(QString());
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll, 1);

    auto* formWidget = new QWidget;
    formWidget->setAutoFillBackground(false);
    auto* form = new QVBoxLayout(formWidget);
    form->setContentsMargins(padding, padding, padding, padding);
    form->setSpacing(groupSpacing);

    auto* intro = new QVBoxLayout;
    intro->setSpacing(16);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    m_title = new TextLabel({TextStyle::title2, QFont::DemiBold, ForegroundStyle::primary, false},
                            ActionsTexts::editorTitle(isEditing()), formWidget);
    titles->addWidget(m_title);
    titles->addWidget(new TextLabel({TextStyle::body, {}, ForegroundStyle::secondary, true}, ActionsTexts::editorSubtitle(), formWidget));
    intro->addLayout(titles);
    m_chip = new ChipPreview({m_form.displayName(), m_form.symbol, ChipState::idle, ActionChipLabel::Style::inset, false}, formWidget);
    m_chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_chipChange = std::make_unique<ChangeFade>(*m_chip, easeOut(std::chrono::milliseconds(150)));
    intro->addWidget(m_chip, 0, Qt::AlignLeft);
    form->addLayout(intro);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(16);
    auto* nameGroup = new QVBoxLayout;
    nameGroup->setSpacing(8);
    nameGroup->addWidget(heading(ActionsTexts::name(), formWidget));
    m_name = new QLineEdit;
    m_name->setPlaceholderText(ActionsTexts::namePlaceholder());
    m_name->setAccessibleName(ActionsTexts::name());
    nameGroup->addWidget(fieldChrome(m_name));
    fields->addLayout(nameGroup);
    auto* iconGroup = new QVBoxLayout;
    iconGroup->setSpacing(8);
    iconGroup->addWidget(heading(ActionsTexts::icon(), formWidget));
    m_symbols = new SymbolPicker(pickerSymbols(), m_form.symbol,
                                 [this](const QString& symbol) {
                                     m_form.symbol = symbol;
                                     render();
                                 },
                                 formWidget);
    iconGroup->addWidget(m_symbols, 0, Qt::AlignLeft);
    fields->addLayout(iconGroup);
    form->addLayout(fields);

    auto* instructionGroup = new QVBoxLayout;
    instructionGroup->setSpacing(8);
    auto* question = new QHBoxLayout;
    question->addWidget(heading(ActionsTexts::instructionQuestion(), formWidget), 0, Qt::AlignBaseline);
    question->addStretch(1);
    m_counter = new TextLabel({TextStyle::caption, {}, ForegroundStyle::secondary, false}, formWidget);
    question->addWidget(m_counter, 0, Qt::AlignBaseline);
    instructionGroup->addLayout(question);
    m_instruction = new QPlainTextEdit;
    m_instruction->setPlaceholderText(ActionsTexts::instructionPlaceholder());
    m_instruction->setAccessibleName(ActionsTexts::instructionQuestion());
    m_instruction->setTabChangesFocus(true);
    m_instruction->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_instruction->setFont(textFont(m_instruction->font(), TextStyle::body));
    m_instruction->setFixedHeight(instructionHeight);
    m_instruction->setPlainText(m_form.instruction);
    instructionGroup->addWidget(fieldChrome(m_instruction));
    auto* idea = new TextLabel({TextStyle::callout, {}, ForegroundStyle::secondary, false}, ActionsTexts::needAnIdea(), formWidget);
    idea->setContentsMargins(0, 4, 0, 0);
    instructionGroup->addWidget(idea);
    auto* examples = new FlowLayout(8, 6);
    for (const CustomActionExample& example : CustomActionExample::all()) {
        auto* button = new OndrilaButton({example.name, example.symbol, ButtonStyle::inset}, formWidget);
        button->setAccessibleName(example.name);
        connect(button, &QAbstractButton::clicked, this, [this, &example] { useExample(example); });
        examples->addWidget(button);
        m_examples.push_back(button);
    }
    instructionGroup->addLayout(examples);
    form->addLayout(instructionGroup);
    form->addStretch(1);
    scroll->setWidget(formWidget);

    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, OndrilaColor::stroke.resolved(*this));
    line->setPalette(linePalette);
    outer->addWidget(line);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(padding, 16, padding, 16);
    buttons->setSpacing(8);
    if (isEditing()) {
        m_delete = new OndrilaButton({ActionsTexts::deleteEllipsis(), {}, ButtonStyle::inset, ButtonRole::destructive}, this);
        m_delete->setAccessibleName(ActionsTexts::deleteEllipsis());
        connect(m_delete, &QAbstractButton::clicked, this, &CustomActionEditor::askDelete);
        buttons->addWidget(m_delete);
    }
    m_error = new LineLimitedLabel({TextStyle::callout, {}, ForegroundStyle::primary, true, OndrilaColor::systemRed}, this);
    m_error->setLineLimit(2);
    buttons->addWidget(m_error, 1);
    buttons->addStretch(1);
    m_cancel = new OndrilaButton({ActionsTexts::cancel(), {}, ButtonStyle::secondary, ButtonRole::cancel}, this);
    m_cancel->setAccessibleName(ActionsTexts::cancel());
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = new OndrilaButton({ActionsTexts::save(isEditing()), {}, ButtonStyle::primary}, this);
    m_save->setAccessibleName(ActionsTexts::save(isEditing()));
    connect(m_save, &QAbstractButton::clicked, this, &CustomActionEditor::save);
    buttons->addWidget(m_save);
    outer->addLayout(buttons);

    // The fields joined the sheet after the widgets beside them: put the focus chain in reading order.
    std::vector<QWidget*> chain {m_name};
    for (SymbolPickerTile* tile : m_symbols->tiles())
        chain.push_back(tile);
    chain.push_back(m_instruction);
    chain.insert(chain.end(), m_examples.begin(), m_examples.end());
    if (m_delete)
        chain.push_back(m_delete);
    chain.insert(chain.end(), {m_cancel, m_save});
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { setName(text); });
    connect(m_instruction, &QPlainTextEdit::textChanged, this, [this] {
        m_form.instruction = m_instruction->toPlainText();
        render();
    });
    if (m_editing)
        m_name->setText(m_editing->label); // cut like typed text
    render();
}

void CustomActionEditor::setName(const QString& name)
{
    const QString limited = CustomActionForm::limitName(name);
    if (limited != name) {
        // Re-entered with the cut text, which stays.
        m_name->setText(limited);
        return;
    }
    m_form.name = name;
    render();
}

void CustomActionEditor::useExample(const CustomActionExample& example)
{
    m_name->setText(example.name);
    m_form.symbol = example.symbol;
    m_symbols->setSelection(example.symbol);
    m_instruction->setPlainText(example.instruction);
    render();
}

void CustomActionEditor::defaultAction()
{
    save();
}

void CustomActionEditor::save()
{
    if (!m_form.canSave() || m_isSaving)
        return;
    m_isSaving = true;
    m_errorMessage.reset();
    render();
    QCoro::Task<> saving = runSave(QPointer<CustomActionEditor>(this), &m_store,
                                   m_editing ? std::optional<QString>(m_editing->id) : std::nullopt, m_form);
    Q_UNUSED(saving);
}

QCoro::Task<> CustomActionEditor::runSave(QPointer<CustomActionEditor> self, ActionsStore* store,
                                          std::optional<QString> id, CustomActionForm form)
{
    QString failure;
    try {
        if (id) {
            co_await store->updateCustomAction(*id, form.name, form.instruction, form.symbol);
        } else {
            const UserAction created = co_await store->createCustomAction(form.name, form.instruction, form.symbol);
            Q_UNUSED(created);
        }
    } catch (...) {
        failure = APIError::wrapping(std::current_exception()).userMessage();
    }
    if (self)
        self->finished(failure.isEmpty(), failure);
}

void CustomActionEditor::askDelete()
{
    if (!m_editing)
        return;
    if (!m_confirmation)
        m_confirmation = makeDeleteConfirmation([this] { confirmDelete(); }, this);
    askToDelete(*m_confirmation, m_name->text());
}

void CustomActionEditor::confirmDelete()
{
    if (!m_editing)
        return;
    QCoro::Task<> deleting = runDelete(QPointer<CustomActionEditor>(this), &m_store, m_editing->id);
    Q_UNUSED(deleting);
}

QCoro::Task<> CustomActionEditor::runDelete(QPointer<CustomActionEditor> self, ActionsStore* store, QString id)
{
    QString failure;
    try {
        co_await store->deleteAction(id);
    } catch (...) {
        failure = APIError::wrapping(std::current_exception()).userMessage();
    }
    if (self)
        self->finished(failure.isEmpty(), failure);
}

void CustomActionEditor::finished(bool succeeded, const QString& failure)
{
    if (succeeded) {
        accept();
    } else {
        m_errorMessage = failure;
    }
    m_isSaving = false;
    render();
}

void CustomActionEditor::render()
{
    const QString displayName = m_form.displayName();
    const ActionChipLabel::Data chip {displayName, m_form.symbol, ChipState::idle, ActionChipLabel::Style::inset, false};
    if (displayName == m_chip->data().title)
        m_chip->setData(chip);
    else
        m_chipChange->change([&] { m_chip->setData(chip); });
    m_chip->setAccessibleName(ActionsTexts::chipPreview(displayName));
    m_counter->setText(ActionsTexts::instructionCount(m_form.instructionLength(), ActionLimits::maxInstructionUTF16));
    m_counter->setTint(m_form.isInstructionTooLong() ? std::optional(OndrilaColor::systemRed) : std::nullopt);
    m_error->setFullText(m_errorMessage.value_or(QString()));
    m_error->setVisible(m_errorMessage.has_value());
    m_save->setEnabled(m_form.canSave() && !m_isSaving);
}

} // namespace ondrila
