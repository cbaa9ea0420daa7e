#pragma once
// The spelling of one program run: a dictionary, the user's personal word list (a file in
// the data folder, kept across runs), and the words ignored for this run only.
//
// A view asks misspelt() for the words of the visible lines (proseWordsOfLines, prose.h)
// and underlines what comes back; its context menu offers suggestions(),
// addToPersonalList() ("Add to dictionary") and ignore() ("Ignore"), then checks again.

#include "spelling/dictionary.h"
#include "spelling/prose.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace pagewick {

class Speller {
public:
    // Reads the personal word list at personalListPath, if there is one.
    Speller(std::unique_ptr<Dictionary> dictionary, QString personalListPath);

    // personal-words.txt in the program's data folder.
    static QString defaultPersonalListPath();

    bool isCorrect(QStringView word) const;
    // The words the dictionary does not know, neither the personal list nor this run's
    // ignored words; the verdicts are remembered until a word is added or ignored.
    QList<ProseWord> misspelt(const QList<ProseWord>& words) const;
    QStringList suggestions(QStringView word) const;

    // Adds word to the personal list and writes the list. On failure, nothing is added and
    // the reason comes back. A list that could not be read at the start is never written
    // over: adding fails then, with that reason.
    std::optional<QString> addToPersonalList(const QString& word);
    // Takes word as correct until the program ends.
    void ignore(const QString& word);

    QStringList personalWords() const;
    // Why the personal list could not be read at the start, or empty.
    QString loadError() const { return m_loadError; }

private:
    std::unique_ptr<Dictionary> m_dictionary;
    QString m_path;
    QSet<QString> m_personal;
    QString m_loadError;
    mutable QHash<QString, bool> m_verdicts;
};

} // namespace pagewick
