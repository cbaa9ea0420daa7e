#pragma once
// Dictionaries: Hunspell's behind a small interface, the ones installed (Debian's hunspell-*
// packages put them in /usr/share/hunspell), and the one a page's language asks for.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

struct Hunhandle;
class QStringDecoder;
class QStringEncoder;

namespace pagewick {

// What spelling needs of a dictionary.
class Dictionary {
public:
    virtual ~Dictionary() = default;
    virtual bool isCorrect(QStringView word) const = 0;
    // Spellings the dictionary offers for word, best first.
    virtual QStringList suggestions(QStringView word) const = 0;
    // Takes word as correct from now on, with its usual capitalisations ("Pagewick" also at
    // the start of a sentence, "pagewick" also as "Pagewick" and "PAGEWICK").
    virtual void add(QStringView word) = 0;
};

class HunspellDictionary final : public Dictionary {
public:
    // Reads the affix and word files; nothing and the reason when they cannot be used.
    static std::unique_ptr<HunspellDictionary>
    open(const QString& affixPath, const QString& wordsPath, QString* error = nullptr);
    ~HunspellDictionary() override;

    bool isCorrect(QStringView word) const override;
    QStringList suggestions(QStringView word) const override;
    void add(QStringView word) override;

private:
    HunspellDictionary(Hunhandle* handle, const QString& encoding);
    // word in the dictionary's own encoding, or nothing when that encoding cannot hold it.
    std::optional<QByteArray> encoded(QStringView word) const;

    Hunhandle* m_handle;
    std::unique_ptr<QStringEncoder> m_encoder;
    std::unique_ptr<QStringDecoder> m_decoder;
};

// One installed dictionary: language (with region, as "en_US" or "de_CH") and its two files.
struct DictionaryFiles {
    QString language;
    QString affixPath;
    QString wordsPath;
};

// Where Debian's hunspell-* packages install their dictionaries.
QStringList defaultDictionaryFolders();

// The dictionaries in folders that have both files, sorted by language; a language found in
// an earlier folder hides the same one in a later folder.
QList<DictionaryFiles> installedDictionaries(const QStringList& folders
                                             = defaultDictionaryFolders());

// The dictionary for a language as a page or a locale names it ("en", "en-GB", "de_CH",
// "pt-BR", any letter case): that language and region when installed; else the language's
// own region (de_DE for "de", fr_FR for "fr", en_US for "en"); else the first dictionary of
// the language. Nothing when no dictionary of the language is installed.
std::optional<DictionaryFiles> dictionaryFor(QStringView language,
                                             const QList<DictionaryFiles>& installed);

// The language a page declares in the lang attribute of its <html> tag (looked for in the
// first 64 KB), or an empty text.
QString pageLanguage(QStringView text);

} // namespace pagewick
