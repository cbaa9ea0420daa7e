/*
 * Checks words against a Dictionary, backed by a personal word list file and a cache of verdicts.
 * The constructor loads the list, read as UTF-8 with one word per line, into both m_personal and
 * the dictionary. isCorrect answers from m_verdicts when it can. addToPersonalList writes the
 * whole list and only then adds the word. ignore adds the word to the dictionary alone. Both of
 * them clear the cache, because they change the verdicts.
 */
#include "spelling/speller.h"

#include "workspace/fileio.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace pagewick {

Speller::Speller(std::unique_ptr<Dictionary> dictionary, QString personalListPath)
    : m_dictionary(std::move(dictionary)), m_path(std::move(personalListPath))
{
    // No path, or no file there, gives an empty list and no error. Only a file that exists but
    // cannot be read sets m_loadError.
    if (m_path.isEmpty() || !pathExists(m_path))
        return;
    const ReadResult read = readWholeFile(m_path);
    if (!read.bytes) {
        m_loadError = QStringLiteral("The personal word list %1 cannot be read: %2")
                          .arg(m_path, read.error);
        return;
    }
    const QString text = QString::fromUtf8(*read.bytes);
    // Trimming also strips a "\r", so CRLF files load the same way. Blank lines are skipped.
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        m_personal.insert(line.toString());
        m_dictionary->add(line);
    }
}

QString Speller::defaultPersonalListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/personal-words.txt");
}

bool Speller::isCorrect(QStringView word) const
{
    // Keyed by the exact word, so "Word" and "word" are cached separately.
    const auto known = m_verdicts.constFind(word.toString());
    if (known != m_verdicts.cend())
        return *known;
    const bool correct = m_dictionary->isCorrect(word);
    m_verdicts.insert(word.toString(), correct);
    return correct;
}

QList<ProseWord> Speller::misspelt(const QList<ProseWord>& words) const
{
    QList<ProseWord> out;
    for (const ProseWord& w : words) {
        if (!isCorrect(w.word))
            out.append(w);
    }
    return out;
}

QStringList Speller::suggestions(QStringView word) const
{
    return m_dictionary->suggestions(word);
}

std::optional<QString> Speller::addToPersonalList(const QString& word)
{
    // Writing now would save only the new word, because the unread list never reached m_personal.
    if (!m_loadError.isEmpty())
        return m_loadError;
    if (m_path.isEmpty())
        return QStringLiteral("There is no place to keep a personal word list.");
    // The file is rewritten from the whole list, sorted and without duplicates. For example, {"b",
    // "a"} plus "a" is written as "a\nb\n".
    QStringList words(m_personal.begin(), m_personal.end());
    words.append(word);
    words.sort();
    words.removeDuplicates();
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 cannot be made.").arg(folder);
    if (const auto why = writeFileAtomically(m_path, (words.join(u'\n') + u'\n').toUtf8()))
        return QStringLiteral("The personal word list %1 cannot be written: %2").arg(m_path, *why);
    // Memory changes only after the write succeeds, so a failure leaves nothing added.
    m_personal.insert(word);
    m_dictionary->add(word);
    m_verdicts.clear();
    return std::nullopt;
}

void Speller::ignore(const QString& word)
{
    // Never put in m_personal, so the word is not written and lasts only as long as this
    // dictionary.
    m_dictionary->add(word);
    m_verdicts.clear();
}

QStringList Speller::personalWords() const
{
    QStringList words(m_personal.begin(), m_personal.end());
    words.sort();
    return words;
}

} // namespace pagewick
