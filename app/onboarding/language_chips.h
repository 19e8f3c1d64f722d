#pragma once

#include "core/session/speech_languages.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QMenu;

namespace ondrila {

class AppSettings;
class FlowLayout;
class RemovableChip;

struct LanguageChipsTexts {
    // "Languages you speak"
    static QString title();
    // "Ondrila follows along when you switch mid-sentence. Up to 4; fewer is more accurate."
    static QString limit();
    // "Add"
    static QString add();
    // "Detect from this computer"
    static QString detect();
};

// The editor of the languages the user speaks: one chip per language code, removable while there
// are two or more, and an "Add" menu of the other languages while there are fewer than four,
// ending with "Detect from this computer". It shows the list it is given and keeps none of its
// own: every edit hands the whole new list, normalised, to onChange, and the owner sets it back.
class LanguageChips : public QWidget {
    Q_OBJECT

public:
    struct Callbacks {
        std::function<void(const QStringList&)> onChange;
        // The codes "Detect from this computer" puts in place of the list.
        std::function<QStringList()> detectedLanguages;
    };

    static constexpr int spacing = 8;

    LanguageChips(QStringList languages, Callbacks callbacks, QWidget* parent = nullptr);

    const QStringList& languages() const { return m_languages; }
    void setLanguages(QStringList languages);

    // The edits: the list without the code, and with the code appended, normalised.
    static QStringList removing(const QStringList& languages, const QString& code);
    static QStringList adding(const QStringList& languages, const QString& code);
    // The languages the menu offers, in table order.
    static QList<SpeechLanguages::Language> addable(const QStringList& languages);

    const std::vector<RemovableChip*>& chips() const { return m_chips; }
    // Hidden while four languages are chosen.
    QAbstractButton* addButton() const { return m_addButton; }
    QMenu* addMenu() const { return m_menu; }

private:
    void rebuild();
    void change(const QStringList& languages);

    QStringList m_languages;
    Callbacks m_callbacks;
    FlowLayout* m_flow;
    std::vector<RemovableChip*> m_chips;
    QAbstractButton* m_addButton;
    QMenu* m_menu;
};

// Chips bound both ways to AppSettings::languages: edits are stored at once, and a change made
// elsewhere shows.
LanguageChips* languageChips(AppSettings& settings, QWidget* parent = nullptr);

} // namespace ondrila
