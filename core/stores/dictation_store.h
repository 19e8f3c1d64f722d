#pragma once

#include "core/api/dictation_settings.h"
#include "core/api/ondrila_api.h"
#include "core/async/channel.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>
#include <stop_token>

namespace ondrila {

// The account's dictation preferences: vocabulary, style and custom instruction. Every edit shows
// at once and is saved as a partial change; saves go out one after another in the order of their
// edits. Nothing is kept on disk. Main thread.
//
// reset() (sign-out) advances a generation: replies of loads and saves begun before it change
// nothing, and saves still waiting for their turn are dropped unsent (they fail with cancelled).
class DictationStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<ondrila::DictationSettings> settings READ settings NOTIFY settingsChanged)
    Q_PROPERTY(QList<ondrila::DictationStyle> styles READ styles NOTIFY stylesChanged)
    Q_PROPERTY(QString exampleSaid READ exampleSaid NOTIFY exampleSaidChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(std::optional<QString> loadError READ loadError NOTIFY loadErrorChanged)
    Q_PROPERTY(std::optional<ondrila::DictationSettings> confirmed READ confirmed NOTIFY confirmedChanged)
    Q_PROPERTY(int pendingSaves READ pendingSaves NOTIFY pendingSavesChanged)

public:
    explicit DictationStore(std::shared_ptr<OndrilaAPI> api, QObject* parent = nullptr);

    // What the page shows: the last loaded or confirmed settings with every pending edit applied.
    const std::optional<DictationSettings>& settings() const { return settings_; }
    const QList<DictationStyle>& styles() const { return styles_; }
    const QString& exampleSaid() const { return exampleSaid_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<QString>& loadError() const { return loadError_; }
    // The settings as the server last returned them.
    const std::optional<DictationSettings>& confirmed() const { return confirmed_; }
    // Edits shown whose save has not finished; notifies on every change.
    int pendingSaves() const { return pendingSaves_; }

    QStringList vocabulary() const;
    std::optional<DictationStyle> selectedStyle() const;

    // Never fails: a failed first load sets loadError, a failed reload changes nothing. A stop
    // cancels the request (a first load then keeps the error "Cancelled.").
    QCoro::Task<void> load(std::stop_token stop = {});
    // Sign-out: empties the preferences.
    void reset();
    // Moves the old raw-dictation preference to the "verbatim" style; true when nothing is left
    // to move. Never fails.
    QCoro::Task<bool> applyLegacyRawDictation(bool rawDictation);

    // The edits; each throws the store's refusals as APIError::badRequest and its save's failure.
    QCoro::Task<void> setStyle(QString styleID);
    // The number of words added.
    QCoro::Task<int> addWords(QString text);
    QCoro::Task<void> removeWord(QString word);
    QCoro::Task<void> setCustomInstruction(QString text, bool select);

    // The words of a text split at commas, semicolons and line breaks, trimmed, with inner white
    // space runs made one space; empty pieces dropped.
    static QStringList parseWords(const QString& text);
    // The parsed words not yet in the vocabulary in any letter case, first spelling kept.
    static QStringList newWords(const QString& text, const QStringList& vocabulary);
    // The first parsed word longer than the one-word limit.
    static std::optional<QString> firstTooLongWord(const QString& text);

Q_SIGNALS:
    void settingsChanged();
    void stylesChanged();
    void exampleSaidChanged();
    void isLoadingChanged();
    void loadErrorChanged();
    void confirmedChanged();
    void pendingSavesChanged();

private:
    // Applies `edited` at once and saves `patch` after the saves before it.
    QCoro::Task<void> save(DictationSettings edited, DictationPatch patch);
    DictationSettings current() const;
    void applyReply(const DictationPreferences& reply, bool writeSettings);
    void settle();

    void setSettings(const std::optional<DictationSettings>& value);
    void setStyles(const QList<DictationStyle>& value);
    void setExampleSaid(const QString& value);
    void setIsLoading(bool value);
    void setLoadError(const std::optional<QString>& value);
    void setConfirmed(const std::optional<DictationSettings>& value);
    void setPendingSaves(int value);

    std::shared_ptr<OndrilaAPI> api_;
    std::optional<DictationSettings> settings_;
    QList<DictationStyle> styles_;
    QString exampleSaid_;
    bool isLoading_ = false;
    std::optional<QString> loadError_;
    std::optional<DictationSettings> confirmed_;
    int pendingSaves_ = 0;
    // Finishes when the latest save has finished, whatever its outcome.
    std::shared_ptr<Channel<bool>> queue_;
    quint64 generation_ = 0; // advanced by reset
};

} // namespace ondrila
