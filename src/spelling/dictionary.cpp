/*
 * Spell-checks words with Hunspell dictionaries, converting between Qt strings and the byte
 * encoding each dictionary declares, and finds which dictionary to use. open checks that both
 * files can be read, creates the Hunspell handle and fails when the declared encoding has no Qt
 * converter; the returned object owns the handle and destroys it. installedDictionaries lists
 * affix and word file pairs by language name, dictionaryFor picks one of them for a language tag,
 * and pageLanguage reads that tag from a page's html element. Tags are compared only after
 * normalisedLanguage has reduced them to a language and an optional region.
 */
#include "spelling/dictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>

#include <hunspell.h>

#include <algorithm>

namespace pagewick {

namespace {

bool isSpace(QChar c)
{
    // The five characters HTML counts as whitespace between attributes.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// "en-gb" and "EN_GB" alike as "en_GB"; "en" as "en".
QString normalisedLanguage(QStringView language)
{
    QString tag = language.trimmed().toString();
    tag.replace(u'-', u'_');
    const qsizetype cut = tag.indexOf(u'_');
    if (cut < 0)
        return tag.toLower();
    // Only the language and a region: "zh_Hant_TW" and "en_US_POSIX" keep their first two.
    const QStringList parts = tag.split(u'_');
    QString region;
    // The region is the first later part of two letters, or of three beginning with a digit:
    // "zh_Hant_TW" gives "zh_TW", "es_419" gives "es_419", and "de_1901" has none and gives "de".
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 2 || (parts[i].size() == 3 && parts[i][0].isDigit())) {
            region = parts[i].toUpper();
            break;
        }
    }
    return region.isEmpty() ? parts[0].toLower() : parts[0].toLower() + u'_' + region;
}

} // namespace

// The converters take the name Hunspell reported; open checks that both are valid before the
// dictionary is handed out.
HunspellDictionary::HunspellDictionary(Hunhandle* handle, const QString& encoding)
    : m_handle(handle),
      m_encoder(std::make_unique<QStringEncoder>(encoding.toLatin1().constData())),
      m_decoder(std::make_unique<QStringDecoder>(encoding.toLatin1().constData()))
{
}

HunspellDictionary::~HunspellDictionary()
{
    Hunspell_destroy(m_handle);
}

std::unique_ptr<HunspellDictionary>
HunspellDictionary::open(const QString& affixPath, const QString& wordsPath, QString* error)
{
    // Opening each file first lets the error name the file and the system's reason before Hunspell
    // is asked to load them.
    for (const QString& path : {affixPath, wordsPath}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("The dictionary file %1 cannot be read: %2")
                             .arg(path, file.errorString());
            return nullptr;
        }
    }
    Hunhandle* handle = Hunspell_create(QFile::encodeName(affixPath).constData(),
                                        QFile::encodeName(wordsPath).constData());
    if (!handle) {
        if (error)
            *error = QStringLiteral("Hunspell cannot read the dictionary %1.").arg(wordsPath);
        return nullptr;
    }
    QString encoding = QString::fromLatin1(Hunspell_get_dic_encoding(handle));
    // Hunspell's names for the ISO 8859 sets lack the hyphen the converters know them by.
    if (encoding.startsWith(QStringLiteral("ISO8859"), Qt::CaseInsensitive))
        encoding.insert(3, u'-');
    // Held in a unique_ptr before the check, so returning on a bad encoding still destroys the
    // handle through the destructor.
    std::unique_ptr<HunspellDictionary> dictionary(new HunspellDictionary(handle, encoding));
    if (!dictionary->m_encoder->isValid() || !dictionary->m_decoder->isValid()) {
        if (error)
            *error = QStringLiteral("The dictionary %1 is written in %2, which this program "
                                    "cannot read.")
                         .arg(wordsPath, encoding);
        return nullptr;
    }
    return dictionary;
}

std::optional<QByteArray> HunspellDictionary::encoded(QStringView word) const
{
    QStringEncoder& encoder = *m_encoder;
    // Cleared for each word so an error or state left by an earlier word does not carry into this
    // one.
    encoder.resetState();
    QByteArray bytes = encoder.encode(word);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

bool HunspellDictionary::isCorrect(QStringView word) const
{
    const std::optional<QByteArray> bytes = encoded(word);
    // A word the dictionary's characters cannot spell is not its language: no verdict.
    return !bytes || Hunspell_spell(m_handle, bytes->constData()) != 0;
}

QStringList HunspellDictionary::suggestions(QStringView word) const
{
    const std::optional<QByteArray> bytes = encoded(word);
    if (!bytes)
        return {};
    char** list = nullptr;
    // Hunspell allocates the list; each entry is decoded with a fresh decoder state, then the list
    // is handed back to Hunspell_free_list.
    const int count = Hunspell_suggest(m_handle, &list, bytes->constData());
    QStringList out;
    for (int i = 0; i < count; ++i) {
        m_decoder->resetState();
        out << m_decoder->decode(QByteArrayView(list[i]));
    }
    Hunspell_free_list(m_handle, &list, count);
    return out;
}

void HunspellDictionary::add(QStringView word)
{
    // A word the dictionary's encoding cannot hold is dropped without a word.
    if (const std::optional<QByteArray> bytes = encoded(word))
        Hunspell_add(m_handle, bytes->constData());
}

QStringList defaultDictionaryFolders()
{
    return {QStringLiteral("/usr/share/hunspell")};
}

QList<DictionaryFiles> installedDictionaries(const QStringList& folders)
{
    QList<DictionaryFiles> found;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A .dic counts only with an .aff of the same base name beside it; the base name, such as
        // "en_GB" for "en_GB.dic", is the language, and when two folders hold the same name the
        // earlier folder's pair is kept.
        for (const QFileInfo& words : dir.entryInfoList({QStringLiteral("*.dic")}, QDir::Files)) {
            const QString affix = dir.filePath(words.completeBaseName() + QStringLiteral(".aff"));
            if (!QFileInfo(affix).isFile())
                continue;
            const QString language = words.completeBaseName();
            const bool known = std::any_of(found.begin(), found.end(),
                                           [&](const auto& d) { return d.language == language; });
            if (!known)
                found.append({language, affix, words.absoluteFilePath()});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.language < b.language; });
    return found;
}

// Tries the exact tag, then the language with its own region (en to en_US, de to de_DE, pt_BR to
// pt_PT), then the first installed dictionary of the same language in sorted order; "pt-BR" with
// only pt_PT installed thus gets pt_PT.
std::optional<DictionaryFiles> dictionaryFor(QStringView language,
                                             const QList<DictionaryFiles>& installed)
{
    const QString wanted = normalisedLanguage(language);
    if (wanted.isEmpty())
        return std::nullopt;
    const QString base = wanted.section(u'_', 0, 0);
    const auto find = [&](const QString& name) -> std::optional<DictionaryFiles> {
        for (const DictionaryFiles& d : installed) {
            if (normalisedLanguage(d.language) == name)
                return d;
        }
        return std::nullopt;
    };
    if (auto exact = find(wanted))
        return exact;
    if (auto own = find(base + u'_' + (base == u"en" ? QStringLiteral("US") : base.toUpper())))
        return own;
    for (const DictionaryFiles& d : installed) {
        if (normalisedLanguage(d.language).section(u'_', 0, 0) == base)
            return d;
    }
    return std::nullopt;
}

QString pageLanguage(QStringView text)
{
    // Only the first 64K characters are searched.
    const QStringView head = text.first(std::min<qsizetype>(text.size(), 64 * 1024));
    qsizetype at = -1;
    // "<html" counts only when followed by whitespace or ">", so "<htmlx" is passed over; at ends
    // at -1 when none is found.
    for (qsizetype from = 0; (at = head.indexOf(u"<html", from, Qt::CaseInsensitive)) >= 0;
         from = at + 5) {
        if (at + 5 < head.size() && (isSpace(head[at + 5]) || head[at + 5] == u'>'))
            break;
    }
    if (at < 0)
        return {};
    // The attributes up to the tag's end, read as HTML reads them.
    qsizetype i = at + 5;
    const qsizetype n = head.size();
    while (i < n && head[i] != u'>') {
        while (i < n && (isSpace(head[i]) || head[i] == u'/'))
            ++i;
        const qsizetype name = i;
        while (i < n && !isSpace(head[i]) && head[i] != u'=' && head[i] != u'>')
            ++i;
        const QStringView attribute = head.sliced(name, i - name);
        while (i < n && isSpace(head[i]))
            ++i;
        // An attribute without "=" has no value and is skipped.
        if (i >= n || head[i] != u'=')
            continue;
        ++i;
        while (i < n && isSpace(head[i]))
            ++i;
        QStringView value;
        if (i < n && (head[i] == u'"' || head[i] == u'\'')) {
            const qsizetype close = head.indexOf(head[i], i + 1);
            // An unclosed quote gives no language.
            if (close < 0)
                return {};
            value = head.sliced(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const qsizetype start = i;
            while (i < n && !isSpace(head[i]) && head[i] != u'>')
                ++i;
            value = head.sliced(start, i - start);
        }
        // The first lang attribute wins: <html class=x lang=" en-GB "> gives "en-GB", left for
        // dictionaryFor to normalise.
        if (attribute.compare(u"lang", Qt::CaseInsensitive) == 0)
            return value.trimmed().toString();
    }
    return {};
}

} // namespace pagewick
