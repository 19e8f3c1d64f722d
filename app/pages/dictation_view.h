#pragma once

#include "core/async/job.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMessageBox;

namespace ondrila {

class AppEnvironment;
class AppSettings;
class DictationStore;
class LanguageChips;
class OndrilaButton;
class PageCard;
class StyleSection;
class VocabularyCard;
struct DictationStyle;

// The Dictation page: the account's dictation preferences as they load (a spinner, the load
// error with "Try Again", or the Vocabulary and Style cards), then the speech languages, which
// work in every state. Each showing while signed in, and each change of the signed-in state,
// reloads the preferences; hiding the page stops that load. Edits go to the store; a refused
// remove, style or instruction shows the page's alert, a refused add the red line under the field.
class DictationView : public QWidget {
    Q_OBJECT

public:
    struct Services {
        DictationStore& store;
        AppSettings& settings;
        std::function<bool()> isSignedIn;
    };

    explicit DictationView(Services services, QWidget* parent = nullptr);
    ~DictationView() override;

    // The page on the program's graph, following the account model's signed-in state.
    static DictationView* make(AppEnvironment& environment);

    // Starts the load task again when the signed-in state differs from the last run's.
    void signedInChanged();

    // The actions of the page's controls.
    void addTerms();
    void removeTerm(const QString& term);
    void retryLoad();
    void choose(const DictationStyle& style);
    void cancelCustom();
    void saveCustom();

    bool isWritingCustom() const { return m_isWritingCustom; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    bool isLoadRunning() const { return m_load.isActive(); }

    VocabularyCard* vocabularyCard() const { return m_vocabulary; }
    StyleSection* styleSection() const { return m_style; }
    PageCard* loadErrorCard() const { return m_errorCard; }
    QLabel* loadErrorLabel() const { return m_errorText; }
    OndrilaButton* tryAgainButton() const { return m_tryAgain; }
    QWidget* loadingIndicator() const { return m_spinner; }
    LanguageChips* languageChips() const { return m_languages; }
    // Shown while errorMessage holds a message.
    QMessageBox* alert() const { return m_alert; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static QCoro::Task<> runLoad(QPointer<DictationView> self, DictationStore* store, bool signedIn,
                                 std::stop_token stop);
    static QCoro::Task<> runAdd(QPointer<DictationView> self, DictationStore* store, QString text);
    static QCoro::Task<> perform(QPointer<DictationView> self, QCoro::Task<> operation);

    void startLoad();
    void render();
    void renderStyle();
    void setVocabularyError(std::optional<QString> error);
    void addFinished(const QString& sent, std::optional<int> added, const QString& failure);
    void setDraft(const QString& draft);
    void showError(const QString& message);

    DictationStore& m_store;
    AppSettings& m_settings;
    std::function<bool()> m_isSignedIn;

    // View state.
    std::optional<QString> m_vocabularyError;
    bool m_isWritingCustom = false;
    std::optional<QString> m_errorMessage;
    // The user typed into the instruction editor since the page was last shown: loads then leave
    // the draft alone.
    bool m_draftEdited = false;
    // The saved instruction as last drawn, which "Cancel" puts back.
    QString m_drawnInstruction;

    Job<> m_load;
    std::optional<bool> m_loadedSignedIn; // the signed-in state of the last load run

    VocabularyCard* m_vocabulary;
    StyleSection* m_style;
    PageCard* m_errorCard;
    QLabel* m_errorText;
    OndrilaButton* m_tryAgain;
    QWidget* m_spinner;
    LanguageChips* m_languages;
    QMessageBox* m_alert = nullptr;
};

} // namespace ondrila
