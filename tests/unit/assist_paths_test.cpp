/*
 * Checks listPathEntries over a temporary folder filled in SetUp. The function lists the entries
 * of the folder named by a page's folder plus a partly typed address, keeping those whose name
 * starts with the typed prefix. Each entry carries an insert text written as an address, a label
 * and a description. The listing also reports whether a limit cut it short, and an atomic flag can
 * cancel it.
 */
#include "assist/pathcompletion.h"

#include "unit/assist_marked.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// A page's folder with the names that trip address writing: spaces, "&", "#", "%", quotes,
// accents, letter case, a hidden file, nested folders.
class PathListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir root(m_dir.path());
        for (const char* folder : {"My Photos", "css", "sub/deeper"})
            ASSERT_TRUE(root.mkpath(QString::fromUtf8(folder)));
        // The files are only created, never written; the listing needs just their names.
        for (const char* file :
             {"index.htm", "a&b.html", "caf\xc3\xa9.png", "#hash.txt", "100%.txt", "Zeta.html",
              "alpha.HTML", "it's \"q\".htm", ".hidden", "css/site.css", "sub/inner.png"}) {
            QFile f(root.filePath(QString::fromUtf8(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    // Lists the insert texts for a typed address, with a limit high enough that nothing here is
    // cut off.
    QStringList inserts(QStringView typed, int limit = 1000) const
    {
        QStringList list;
        for (const CompletionEntry& e : listPathEntries(m_dir.path(), typed, limit).entries)
            list << e.insert;
        return list;
    }

    QTemporaryDir m_dir;
};

TEST_F(PathListingTest, FoldersFirstThenFilesEachWrittenAsAnAddress)
{
    // Folders come first with "/" appended, then files. Spaces, "#", "%", quotes and apostrophes
    // are percent-escaped, and "&" is written as "&amp;". The hidden file is left out when nothing
    // is typed, and both groups sort ignoring letter case, so "My" falls between "css" and "sub".
    EXPECT_EQ(inserts(u""),
              QStringList({"css/", "My%20Photos/", "sub/", "%23hash.txt", "100%25.txt",
                           "a&amp;b.html", "alpha.HTML", "caf\u00e9.png", "index.htm",
                           "it%27s%20%22q%22.htm", "Zeta.html"}));
    const PathListing listing = listPathEntries(m_dir.path(), u"");
    EXPECT_EQ(listing.entries.first().label, "css/");
    EXPECT_EQ(listing.entries.first().description, "Folder");
    EXPECT_EQ(listing.entries.last().label, "Zeta.html");
}

TEST_F(PathListingTest, TheTypedAddressChoosesTheFolderAndThePrefix)
{
    // The typed prefix matches ignoring case and in its escaped form ("My%20", "a&amp;"). The
    // folder part resolves ".." and ".", and a typed leading "." brings hidden files in.
    EXPECT_EQ(inserts(u"AL"), QStringList({"alpha.HTML"}));
    EXPECT_EQ(inserts(u"My%20"), QStringList({"My%20Photos/"}));
    EXPECT_EQ(inserts(u"a&amp;"), QStringList({"a&amp;b.html"}));
    EXPECT_EQ(inserts(u"sub/"), QStringList({"deeper/", "inner.png"}));
    EXPECT_EQ(inserts(u"sub/in"), QStringList({"inner.png"}));
    EXPECT_EQ(inserts(u"sub/../css/"), QStringList({"site.css"}));
    EXPECT_EQ(inserts(u"./z"), QStringList({"Zeta.html"}));
    EXPECT_EQ(inserts(u".h"), QStringList({".hidden"}));
    EXPECT_TRUE(inserts(u"nowhere/").isEmpty());
    // An empty folder path gives no entries at all.
    EXPECT_TRUE(listPathEntries(QString(), u"").entries.isEmpty()); // a page never saved
}

TEST_F(PathListingTest, ALimitAndACancel)
{
    // A limit of 2 returns two entries and sets truncated; the default limit lists everything
    // without setting it.
    const PathListing listing = listPathEntries(m_dir.path(), u"", 2);
    EXPECT_TRUE(listing.truncated);
    EXPECT_EQ(listing.entries.size(), 2);
    EXPECT_FALSE(listPathEntries(m_dir.path(), u"").truncated);

    // With the flag already set, the listing returns no entries.
    const std::atomic_bool cancelled{true};
    EXPECT_TRUE(listPathEntries(m_dir.path(), u"", 1000, &cancelled).entries.isEmpty());
}

} // namespace
} // namespace pagewick
