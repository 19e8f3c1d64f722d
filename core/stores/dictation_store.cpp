#include "core/stores/dictation_store.h"

#include "core/api/api_error.h"
#include "core/stores/action_limits.h"

#include <QRegularExpression>
#include <QSet>

namespace ondrila {
namespace {

const QString kCustomRequired = QStringLiteral("Write an instruction for the Custom style first.");

// The form under which two words count as the same: canonical equivalence, any letter case.
QString wordKey(const QString& word)
{
    return word.normalized(QString::NormalizationForm_C).toLower();
}

// What a failed load shows: the error's own message where it tells the user something useful.
QString loadErrorText(std::exception_ptr failure)
{
    const APIError error = APIError::wrapping(failure);
    switch (error.kind()) {
    case APIError::Kind::unauthorized:
    case APIError::Kind::audioTooLarge:
    case APIError::Kind::rateLimited:
    case APIError::Kind::cancelled:
        return error.userMessage();
    case APIError::Kind::transport:
        if (error.networkCode() == NetworkErrorCode::notConnectedToInternet)
            return error.userMessage();
        break;
    default:
        break;
    }
    return QStringLiteral("Your dictation settings couldn't be loaded. Try again in a moment.");
}

} // namespace

DictationStore::DictationStore(std::shared_ptr<OndrilaAPI> api, QObject* parent)
    : QObject(parent)
    , api_(std::move(api))
{
}

QStringList DictationStore::vocabulary() const
{
    return settings_ ? settings_->vocabulary : QStringList();
}

std::optional<DictationStyle> DictationStore::selectedStyle() const
{
    if (!settings_)
        return std::nullopt;
    for (const DictationStyle& style : styles_) {
        if (style.id == settings_->style)
            return style;
    }
    return std::nullopt;
}

QStringList DictationStore::parseWords(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\r\\n\\x{000B}\\x{000C}\\x{0085}\\x{2028}\\x{2029}]"));
    QStringList words;
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
        const QString word = piece.simplified();
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

QStringList DictationStore::newWords(const QString& text, const QStringList& vocabulary)
{
    QSet<QString> seen;
    for (const QString& word : vocabulary)
        seen.insert(wordKey(word));
    QStringList added;
    for (const QString& word : parseWords(text)) {
        const QString key = wordKey(word);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        added.append(word);
    }
    return added;
}

std::optional<QString> DictationStore::firstTooLongWord(const QString& text)
{
    for (const QString& word : parseWords(text)) {
        if (word.size() > ActionLimits::maxVocabularyWordUTF16)
            return word;
    }
    return std::nullopt;
}

QCoro::Task<void> DictationStore::load(std::stop_token stop)
{
    const quint64 generation = generation_;
    setIsLoading(true);
    std::optional<DictationPreferences> reply;
    std::exception_ptr failure;
    try {
        reply = co_await api_->dictationPreferences(stop);
    } catch (...) {
        failure = std::current_exception();
    }
    if (generation != generation_)
        co_return; // signed out meanwhile: the reply belongs to the old account
    if (reply) {
        applyReply(*reply, pendingSaves_ == 0);
        setLoadError(std::nullopt);
    } else if (!settings_) {
        setLoadError(loadErrorText(failure));
    }
    setIsLoading(false);
}

void DictationStore::reset()
{
    ++generation_;
    setSettings(std::nullopt);
    setConfirmed(std::nullopt);
    setStyles({});
    setExampleSaid({});
    setLoadError(std::nullopt);
    setIsLoading(false);
    setPendingSaves(0);
}

QCoro::Task<bool> DictationStore::applyLegacyRawDictation(bool rawDictation)
{
    if (!rawDictation)
        co_return true;
    if (!settings_)
        co_await load();
    if (!settings_)
        co_return false;
    if (settings_->style != DictationSettings::defaultStyleID)
        co_return true;
    bool switched = true;
    try {
        co_await setStyle(DictationSettings::verbatimStyleID);
    } catch (...) {
        switched = false;
    }
    co_return switched;
}

QCoro::Task<void> DictationStore::setStyle(QString styleID)
{
    if (settings_ && settings_->style == styleID)
        co_return;
    DictationSettings edited = current();
    edited.style = styleID;
    DictationPatch patch{.style = styleID};
    co_await save(std::move(edited), std::move(patch));
}

QCoro::Task<int> DictationStore::addWords(QString text)
{
    const QStringList vocabulary = this->vocabulary();
    const QStringList added = newWords(text, vocabulary);
    if (added.isEmpty()) {
        if (parseWords(text).isEmpty())
            throw APIError::badRequest(QStringLiteral("Type a word first."));
        co_return 0;
    }
    if (vocabulary.size() + added.size() > ActionLimits::maxVocabularyWords) {
        throw APIError::badRequest(QStringLiteral("Your vocabulary holds up to %1 words. Remove some to add more.")
                                       .arg(ActionLimits::maxVocabularyWords));
    }
    DictationSettings edited = current();
    edited.vocabulary = vocabulary + added;
    const int count = static_cast<int>(added.size());
    DictationPatch patch{.vocabulary = edited.vocabulary};
    co_await save(std::move(edited), std::move(patch));
    co_return count;
}

QCoro::Task<void> DictationStore::removeWord(QString word)
{
    const QString key = word.normalized(QString::NormalizationForm_C);
    QStringList remaining;
    for (const QString& entry : vocabulary()) {
        if (entry.normalized(QString::NormalizationForm_C) != key)
            remaining.append(entry);
    }
    if (remaining.size() == vocabulary().size())
        co_return;
    DictationSettings edited = current();
    edited.vocabulary = remaining;
    DictationPatch patch{.vocabulary = remaining};
    co_await save(std::move(edited), std::move(patch));
}

QCoro::Task<void> DictationStore::setCustomInstruction(QString text, bool select)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() > ActionLimits::maxCustomInstructionUTF16) {
        throw APIError::badRequest(
            QStringLiteral("Keep the instruction under %1 characters.").arg(ActionLimits::maxCustomInstructionUTF16));
    }
    DictationSettings edited = current();
    if (trimmed.isEmpty()) {
        if (select || (settings_ && settings_->style == DictationSettings::customStyleID))
            throw APIError::badRequest(kCustomRequired);
        edited.customInstruction.reset();
        DictationPatch clear{.clearCustomInstruction = true};
        co_await save(std::move(edited), std::move(clear));
        co_return;
    }
    edited.customInstruction = trimmed;
    DictationPatch patch{.customInstruction = trimmed};
    if (select) {
        edited.style = DictationSettings::customStyleID;
        patch.style = DictationSettings::customStyleID;
    }
    co_await save(std::move(edited), std::move(patch));
}

QCoro::Task<void> DictationStore::save(DictationSettings edited, DictationPatch patch)
{
    const quint64 generation = generation_;
    setSettings(edited);
    setPendingSaves(pendingSaves_ + 1);

    // Wait for the save before this one, whatever its outcome.
    std::shared_ptr<Channel<bool>> previous = queue_;
    std::shared_ptr<Channel<bool>> link = Channel<bool>::create();
    queue_ = link;
    if (previous) {
        const std::optional<bool> finished = co_await previous->next();
        Q_UNUSED(finished);
    }

    std::optional<DictationPreferences> reply;
    std::exception_ptr failure;
    if (generation != generation_) {
        failure = std::make_exception_ptr(APIError::cancelled()); // signed out before it was sent
    } else {
        try {
            reply = co_await api_->updateDictation(std::move(patch));
        } catch (...) {
            failure = std::current_exception();
        }
    }
    link->finish();

    if (generation == generation_) {
        if (reply)
            applyReply(*reply, pendingSaves_ == 1);
        settle();
    }
    if (failure)
        std::rethrow_exception(failure);
}

DictationSettings DictationStore::current() const
{
    return settings_.value_or(DictationSettings{.vocabulary = {},
                                                .style = DictationSettings::defaultStyleID,
                                                .customInstruction = std::nullopt});
}

void DictationStore::applyReply(const DictationPreferences& reply, bool writeSettings)
{
    setConfirmed(reply.settings);
    if (writeSettings)
        setSettings(reply.settings);
    if (!reply.styles.isEmpty())
        setStyles(reply.styles);
    setExampleSaid(reply.exampleSaid);
}

void DictationStore::settle()
{
    setPendingSaves(pendingSaves_ - 1);
    if (pendingSaves_ == 0 && confirmed_)
        setSettings(confirmed_);
}

void DictationStore::setSettings(const std::optional<DictationSettings>& value)
{
    if (settings_ == value)
        return;
    settings_ = value;
    Q_EMIT settingsChanged();
}

void DictationStore::setStyles(const QList<DictationStyle>& value)
{
    if (styles_ == value)
        return;
    styles_ = value;
    Q_EMIT stylesChanged();
}

void DictationStore::setExampleSaid(const QString& value)
{
    if (exampleSaid_ == value)
        return;
    exampleSaid_ = value;
    Q_EMIT exampleSaidChanged();
}

void DictationStore::setIsLoading(bool value)
{
    if (isLoading_ == value)
        return;
    isLoading_ = value;
    Q_EMIT isLoadingChanged();
}

void DictationStore::setLoadError(const std::optional<QString>& value)
{
    if (loadError_ == value)
        return;
    loadError_ = value;
    Q_EMIT loadErrorChanged();
}

void DictationStore::setConfirmed(const std::optional<DictationSettings>& value)
{
    if (confirmed_ == value)
        return;
    confirmed_ = value;
    Q_EMIT confirmedChanged();
}

void DictationStore::setPendingSaves(int value)
{
    pendingSaves_ = value;
    Q_EMIT pendingSavesChanged();
}

} // namespace ondrila
