#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace ondrila {

// The languages the user can choose to speak in, and the cleaning of language codes that come
// from the system or from stored preferences.
struct SpeechLanguages {
    SpeechLanguages() = delete;

    struct Language {
        QString code;
        QString name; // in its own language and script

        bool operator==(const Language&) const = default;
    };

    // The 19 languages, in display order.
    static const QList<Language>& all();
    static const QSet<QString>& supportedCodes();
    // The most codes normalized() and preferredCodes() return.
    static constexpr int maxSelected = 4;

    // The name of the language with exactly this code, else the code itself.
    static QString name(const QString& code);
    // The supported code a system or stored code stands for ("pt_BR" → "pt", "nb-NO" → "no",
    // "iw" → "he"), or none.
    static std::optional<QString> normalize(const QString& code);
    // 1 to maxSelected supported codes, in order, without repeats; "en" when none is left.
    static QStringList normalized(const QStringList& codes);
    // The supported codes of both lists, the first list first, with "en" appended when missing;
    // at most maxSelected.
    static QStringList preferredCodes(const QStringList& first, const QStringList& second);
};

} // namespace ondrila
