#include "app/settings/history_settings.h"

#include "app/settings/history_settings_texts.h"
#include "app/shell/app_environment.h"
#include "core/api/api_error.h"
#include "core/auth/auth_model.h"
#include "core/stores/history_store.h"
#include "ui/account/progress_spinner.h"
#include "ui/account/symbol_note.h"
#include "ui/design/ondrila_button.h"
#include "ui/design/ondrila_color.h"
#include "ui/design/pop_up_picker.h"
#include "ui/design/settings_row.h"
#include "ui/design/settings_section.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace ondrila {

namespace {

constexpr std::array retentions {HistoryRetention::never, HistoryRetention::week, HistoryRetention::month,
                                 HistoryRetention::year, HistoryRetention::forever};

int indexOf(HistoryRetention retention)
{
    return int(std::ranges::find(retentions, retention) - retentions.begin());
}

// A window-modal question over the page with one destructive action and Cancel, which Escape
// also gives; it deletes itself once answered.
QMessageBox* askBeforeDeleting(const QString& title, const QString& message, const QString& action,
                               std::function<void()> onConfirm, QWidget* parent)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Cancel, parent);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setInformativeText(message);
    box->button(QMessageBox::Cancel)->setAccessibleName(box->button(QMessageBox::Cancel)->text().remove(u'&'));
    QPushButton* confirm = box->addButton(action, QMessageBox::DestructiveRole);
    confirm->setAccessibleName(action);
    QObject::connect(box, &QMessageBox::buttonClicked, parent, [confirm, onConfirm = std::move(onConfirm)](QAbstractButton* clicked) {
        if (clicked == confirm)
            onConfirm();
    });
    box->open();
    return box;
}

} // namespace

HistorySettings::Change HistorySettings::changeFor(HistoryRetention current, HistoryRetention chosen)
{
    if (chosen == current)
        return Change::none;
    return chosen < current ? Change::confirm : Change::apply;
}

HistorySettings::HistorySettings(AppEnvironment& environment, QWidget* parent)
    : QWidget(parent)
    , m_environment(environment)
{
    std::vector<PopUpPicker::Item> items;
    for (const HistoryRetention retention : retentions)
        items.push_back({.title = HistorySettingsTexts::label(retention), .tag = int(retention)});
    m_picker = new PopUpPicker(HistorySettingsTexts::keepHistory(), [this](const QVariant& tag) { choose(HistoryRetention(tag.toInt())); });
    m_picker->setItems(items, indexOf(HistoryRetention::forever));
    m_spinner = new ProgressSpinner;
    auto* keepControl = new QWidget;
    auto* keepLayout = new QHBoxLayout(keepControl);
    keepLayout->setContentsMargins(0, 0, 0, 0);
    keepLayout->setSpacing(savingSpacing);
    keepLayout->addWidget(m_spinner, 0, Qt::AlignVCenter);
    keepLayout->addWidget(m_picker, 0, Qt::AlignVCenter);

    m_delete = new OndrilaButton({.title = HistorySettingsTexts::deleteAll(), .style = ButtonStyle::inset, .role = ButtonRole::destructive});
    m_delete->setAccessibleName(HistorySettingsTexts::deleteAll());
    connect(m_delete, &QAbstractButton::clicked, this, &HistorySettings::askToClear);

    m_historySection = new SettingsSection(
        {.title = HistorySettingsTexts::historySection()},
        {new SettingsRow({HistorySettingsTexts::keepHistory(), HistorySettingsTexts::keepHistoryDescription()}, keepControl),
         new SettingsRow({HistorySettingsTexts::deleteAllRow(), HistorySettingsTexts::deleteAllDescription()}, m_delete)});
    auto* neverStored = new SymbolNote(
        {.symbol = QStringLiteral("checkmark.shield"), .text = HistorySettingsTexts::neverStored(), .color = OndrilaColor::green});
    neverStored->setAccessibleName(HistorySettingsTexts::neverStored());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sectionSpacing);
    column->addWidget(m_historySection);
    column->addWidget(new SettingsSection(
        {.title = HistorySettingsTexts::privacySection(), .footer = HistorySettingsTexts::privacyFooter()},
        {new SettingsRow({HistorySettingsTexts::yourVoice(), HistorySettingsTexts::yourVoiceDescription()}, neverStored)}));

    AuthModel& auth = environment.auth();
    connect(&auth, &AuthModel::statusChanged, this, &HistorySettings::refresh);
    connect(&auth, &AuthModel::meChanged, this, &HistorySettings::refresh);
    refresh();
}

void HistorySettings::choose(HistoryRetention retention)
{
    const HistoryRetention current = m_environment.history().retention();
    m_picker->setSelected(indexOf(current)); // it shows the account's until that changes
    switch (changeFor(current, retention)) {
    case Change::none:
        break;
    case Change::confirm:
        setPending(retention);
        break;
    case Change::apply:
        apply(retention);
        break;
    }
}

void HistorySettings::apply(HistoryRetention retention)
{
    setSaving(true);
    setErrorMessage(std::nullopt);
    [[maybe_unused]] QCoro::Task<> saving = save(this, m_environment.history(), retention); // runs on by itself
}

QCoro::Task<> HistorySettings::save(QPointer<HistorySettings> page, HistoryStore& store, HistoryRetention retention)
{
    std::optional<QString> failure;
    try {
        co_await store.setRetention(retention);
    } catch (...) {
        failure = APIError::wrapping(std::current_exception()).userMessage();
    }
    if (!page)
        co_return;
    if (failure)
        page->setErrorMessage(failure);
    page->setSaving(false);
}

void HistorySettings::askToClear()
{
    m_clearConfirmation =
        askBeforeDeleting(HistorySettingsTexts::clearTitle(), HistorySettingsTexts::clearMessage(), HistorySettingsTexts::clearAction(), [this] { clearAll(); }, this);
}

void HistorySettings::clearAll()
{
    setErrorMessage(std::nullopt);
    [[maybe_unused]] QCoro::Task<> clearing = clear(this, m_environment.history()); // runs on by itself
}

QCoro::Task<> HistorySettings::clear(QPointer<HistorySettings> page, HistoryStore& store)
{
    const bool cleared = co_await store.clearAll();
    // The store keeps its reason for the main window's History page, hidden under Settings now.
    if (page && !cleared)
        page->setErrorMessage(store.errorMessage());
}

void HistorySettings::setPending(std::optional<HistoryRetention> pending)
{
    if (pending == m_pending)
        return;
    m_pending = pending;
    if (!pending)
        return;
    const HistoryRetention asked = *pending;
    m_retentionConfirmation = askBeforeDeleting(HistorySettingsTexts::shortenTitle(asked), HistorySettingsTexts::shortenMessage(asked),
                                                HistorySettingsTexts::shortenAction(asked), [this, asked] { apply(asked); }, this);
    connect(m_retentionConfirmation, &QDialog::finished, this, [this] { setPending(std::nullopt); });
}

void HistorySettings::setSaving(bool saving)
{
    if (saving == m_saving)
        return;
    m_saving = saving;
    refresh();
}

void HistorySettings::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    m_historySection->setData({.title = HistorySettingsTexts::historySection(), .footer = m_errorMessage});
}

void HistorySettings::refresh()
{
    const AuthModel& auth = m_environment.auth();
    m_picker->setSelected(indexOf(m_environment.history().retention()));
    m_picker->setEnabled(auth.isSignedIn() && auth.me().has_value() && !m_saving);
    m_spinner->setVisible(m_saving);
    m_delete->setEnabled(auth.isSignedIn());
}

} // namespace ondrila
