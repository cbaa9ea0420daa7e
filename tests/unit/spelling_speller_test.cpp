/*
 * Checks the spell checker and its dictionary lookup against the hunspell en-US dictionary
 * installed on the machine. The Speller tests cover three things: accepting and suggesting words,
 * picking the misspelt entries out of a list of positioned words, and a personal word list kept in
 * a file between Speller objects. Words passed to ignore last only for the object they were given
 * to, and a list path that cannot be read blocks any write to it. Separate tests cover
 * dictionaryFor, which matches language tags to installed affix and word-list pairs, and
 * pageLanguage, which reads the lang attribute of an html tag.
 */
#include "spelling/speller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// The American English dictionary of Debian's hunspell-en-us, which scripts/install-deps
// installs.
std::unique_ptr<Dictionary> englishDictionary()
{
    // With no en-US dictionary found this returns null, which the first test turns into a failure
    // with an install hint.
    const std::optional<DictionaryFiles> files = dictionaryFor(u"en-US", installedDictionaries());
    if (!files)
        return nullptr;
    QString error;
    auto dictionary = HunspellDictionary::open(files->affixPath, files->wordsPath, &error);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return dictionary;
}

TEST(Speller, ChecksAndSuggestsWithHunspell)
{
    std::unique_ptr<Dictionary> dictionary = englishDictionary();
    ASSERT_TRUE(dictionary) << "hunspell-en-us is not installed (scripts/install-deps)";
    Speller speller(std::move(dictionary), QString());
    // Either spelling passes, so the test does not depend on which variant the installed
    // dictionary accepts.
    EXPECT_TRUE(speller.isCorrect(u"colour") || speller.isCorrect(u"color"));
    EXPECT_TRUE(speller.isCorrect(u"don't"));
    // The typographic apostrophe U+2019 must be accepted just like the ASCII one on the line
    // before.
    EXPECT_TRUE(speller.isCorrect(QStringLiteral("don\u2019t")));
    EXPECT_FALSE(speller.isCorrect(u"wrold"));
    EXPECT_TRUE(speller.suggestions(u"wrold").contains(QStringLiteral("world")));
    // Each ProseWord carries the word's offset in the text, here 0 and 6 for "Hello wrold", and
    // misspelt must keep the misspelt entry whole, offset included.
    const QList<ProseWord> words{{0, QStringLiteral("Hello")}, {6, QStringLiteral("wrold")}};
    EXPECT_EQ(speller.misspelt(words), QList<ProseWord>{words[1]});
}

TEST(Speller, KeepsThePersonalWordListAcrossRuns)
{
    QTemporaryDir data;
    // The list sits in a subfolder that does not exist yet, so the successful additions below also
    // prove the folder gets created.
    const QString path = data.filePath(QStringLiteral("Pagewick/personal-words.txt"));
    {
        // The inner scope destroys the first Speller before the second one reads the same file.
        Speller first(englishDictionary(), path);
        ASSERT_FALSE(first.isCorrect(u"Pagewick"));
        // A nullopt result means the word was stored; on failure the result carries the reason, as
        // the folder test below shows.
        EXPECT_EQ(first.addToPersonalList(QStringLiteral("Pagewick")), std::nullopt);
        EXPECT_EQ(first.addToPersonalList(QStringLiteral("hyperlinky")), std::nullopt);
        EXPECT_TRUE(first.isCorrect(u"Pagewick"));
        first.ignore(QStringLiteral("Blorfle"));
        EXPECT_TRUE(first.isCorrect(u"Blorfle"));
    }
    Speller second(englishDictionary(), path);
    EXPECT_TRUE(second.loadError().isEmpty());
    EXPECT_TRUE(second.isCorrect(u"Pagewick"));
    EXPECT_TRUE(second.isCorrect(u"hyperlinky"));
    EXPECT_FALSE(second.isCorrect(u"Blorfle")); // ignored for that run only
    // The words come back in the order they were added.
    EXPECT_EQ(second.personalWords(), QStringList({"Pagewick", "hyperlinky"}));
}

TEST(Speller, NeverWritesOverAListItCouldNotRead)
{
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("personal-words.txt"));
    // A directory at the list's own path makes the file unreadable, so loadError is set.
    ASSERT_TRUE(QDir().mkpath(path)); // a folder where the list should be
    Speller speller(englishDictionary(), path);
    EXPECT_FALSE(speller.loadError().isEmpty());
    const std::optional<QString> why = speller.addToPersonalList(QStringLiteral("Pagewick"));
    ASSERT_TRUE(why.has_value());
    // The reason names the path, and the directory is left where it was.
    EXPECT_TRUE(why->contains(path)) << why->toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(Dictionaries, FindsTheDictionaryOfALanguage)
{
    QTemporaryDir folder;
    // fr_FR gets only a .dic file, so it must not be listed; the other names get both files.
    for (const char* name : {"de_CH", "de_DE", "en_GB", "en_US", "pt_BR", "eo", "fr_FR"}) {
        QFile(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".dic")))
            .open(QIODevice::WriteOnly);
        if (QByteArrayView(name) != "fr_FR") // a word list without its affix file
            QFile(folder.filePath(QString::fromLatin1(name) + QStringLiteral(".aff")))
                .open(QIODevice::WriteOnly);
    }
    const QList<DictionaryFiles> installed = installedDictionaries({folder.path()});
    QStringList languages;
    for (const DictionaryFiles& d : installed)
        languages << d.language;
    // Created with pt_BR before eo, listed with eo first: the result is sorted by name, not by
    // creation order.
    EXPECT_EQ(languages, QStringList({"de_CH", "de_DE", "en_GB", "en_US", "eo", "pt_BR"}));

    // Tags match without regard to case or to hyphen versus underscore, and subtags after the
    // region are dropped. A bare language prefers one region: de gives de_DE even though de_CH
    // sorts first, and an unlisted region such as en-AU falls back to en_US. fr finds nothing
    // because its affix file is missing.
    const QList<std::pair<QString, QString>> cases{
        {"en-GB", "en_GB"}, {"EN_gb", "en_GB"}, {"en", "en_US"},    {"en-AU", "en_US"},
        {"de", "de_DE"},    {"de-CH", "de_CH"}, {"de-AT", "de_DE"}, {"pt", "pt_BR"},
        {"eo", "eo"},       {"fr", ""},         {"", ""},           {"en-US-x-private", "en_US"},
    };
    for (const auto& [language, expected] : cases) {
        const std::optional<DictionaryFiles> found = dictionaryFor(language, installed);
        // No match is shown as an empty language so that it can be compared with the empty
        // expectations.
        EXPECT_EQ(found ? found->language : QString(), expected) << language.toStdString();
    }
}

TEST(Dictionaries, ReadsThePageLanguage)
{
    // Only the lang of an html tag counts. The tag and attribute are matched without regard to
    // case, the value may be quoted or not and may have spaces and line breaks around the equals
    // sign, a lang on body is ignored, and "<htmlx" is not taken for an html tag.
    const QList<std::pair<QString, QString>> cases{
        {"<!DOCTYPE html>\n<html lang=\"de-CH\">", "de-CH"},
        {"<HTML LANG=en><body>", "en"},
        {"<html>\n<body lang=fr>", ""},
        {"<htmlx lang=fr><html class=\"a\"\n lang = 'pt-BR'>", "pt-BR"},
        {"<p>no html tag</p>", ""},
    };
    for (const auto& [page, language] : cases)
        EXPECT_EQ(pageLanguage(page), language) << page.toStdString();
}

} // namespace
} // namespace pagewick
