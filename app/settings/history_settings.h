#pragma once

#include "core/api/history_retention.h"

#include <QCoro/QCoroTask>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace ondrila {

class AppEnvironment;
class HistoryStore;
class OndrilaButton;
class PopUpPicker;
class ProgressSpinner;
class SettingsSection;

// The History & privacy page: how long the account keeps History, deleting all of it, and the
// privacy rules. A shorter retention deletes older items on the server, so it is asked first; a
// longer one is saved at once. The retention shown is always the account's own: until the
// account data is in, the menu stays disabled rather than guess. A failed save, and a failed
// delete-all, show their reason under the History section.
class HistorySettings : public QWidget {
    Q_OBJECT

public:
    static constexpr int sectionSpacing = 36;
    static constexpr int savingSpacing = 8;

    // What choosing a retention does, against the one shown.
    enum class Change { none, confirm, apply };
    static Change changeFor(HistoryRetention current, HistoryRetention chosen);

    explicit HistorySettings(AppEnvironment& environment, QWidget* parent = nullptr);

    // The user chose this retention in the menu.
    void choose(HistoryRetention retention);
    // Saves it in the background.
    void apply(HistoryRetention retention);
    // Asks before deleting all of History.
    void askToClear();
    // Deletes all of History in the background.
    void clearAll();

    const std::optional<HistoryRetention>& pending() const { return m_pending; }
    bool isSaving() const { return m_saving; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }

    PopUpPicker* retentionPicker() const { return m_picker; }
    ProgressSpinner* savingIndicator() const { return m_spinner; }
    OndrilaButton* deleteButton() const { return m_delete; }
    SettingsSection* historySection() const { return m_historySection; }
    // The open question about a shorter retention, or about deleting everything; null while
    // none is asked.
    QMessageBox* retentionConfirmation() const { return m_retentionConfirmation; }
    QMessageBox* clearConfirmation() const { return m_clearConfirmation; }

private:
    static QCoro::Task<> save(QPointer<HistorySettings> page, HistoryStore& store, HistoryRetention retention);
    static QCoro::Task<> clear(QPointer<HistorySettings> page, HistoryStore& store);

    void setPending(std::optional<HistoryRetention> pending);
    void setSaving(bool saving);
    void setErrorMessage(std::optional<QString> message);
    void refresh();

    AppEnvironment& m_environment;
    std::optional<HistoryRetention> m_pending;
    bool m_saving = false;
    std::optional<QString> m_errorMessage;
    PopUpPicker* m_picker;
    ProgressSpinner* m_spinner;
    OndrilaButton* m_delete;
    SettingsSection* m_historySection;
    QPointer<QMessageBox> m_retentionConfirmation;
    QPointer<QMessageBox> m_clearConfirmation;
};

} // namespace ondrila
