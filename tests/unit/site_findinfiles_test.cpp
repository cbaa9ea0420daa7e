/*
 * Tests find and replace over a site folder. FindSite writes a few files with different line
 * endings into a temporary folder. For each run it fills in the folder and a collecting callback
 * on the FindInFilesRequest, calls findInFiles with a SiteRun, and sorts the files reported.
 * described() renders every match with its line, column and bracketed context, so whole result
 * lists compare as strings. The tests cover the search options, replacement that leaves the disk
 * untouched, skipped files and their reasons, limits on long lines and long lists, and cancelling
 * from the progress callback.
 */
#include "site/findinfiles.h"

#include "unit/site_fixture.h"
#include "support/qtprinters.h"
#include "unit/workspace_hostilefiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace pagewick {
namespace {

using sitefixture::put;

class FindSite : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(put(root(), "a.htm", "<p>Cat and cat</p>\r\n<p>concat CAT</p>\r\n"));
        ASSERT_TRUE(put(root(), "sub/b.html", "cat\nno match here\n  the cat sat\n"));
        ASSERT_TRUE(put(root(), "c.css", ".cat { }\r.dog { }\r"));
        ASSERT_TRUE(put(root(), "notes.txt", "cat"));
    }

    QString root() const { return m_dir.path(); }

    struct Found {
        QList<FileMatches> files;
        FindInFilesSummary summary;
    };

    // Takes the request by value so the folder and callback can be set without touching the
    // caller's copy. The callback appends into a local by reference, and sorting by path keeps
    // comparisons independent of the order in which files are reported.
    Found find(FindInFilesRequest request)
    {
        Found found;
        request.folder = root();
        request.found = [&](FileMatches file) { found.files.append(std::move(file)); };
        SiteRun run;
        found.summary = findInFiles(request, run);
        std::sort(found.files.begin(), found.files.end(),
                  [](const FileMatches& a, const FileMatches& b) { return a.path < b.path; });
        return found;
    }

    // Each match as "file line:column context", the match in brackets in its context.
    QStringList described(const Found& found) const
    {
        QStringList out;
        for (const FileMatches& file : found.files) {
            for (const FoundMatch& m : file.matches) {
                QString context = m.context;
                // The closing bracket goes in first so the start index stays valid. For "<p>Cat
                // and cat</p>" with start 3 and length 3, ']' is inserted at 6, then '[' at 3,
                // giving "<p>[Cat] and cat</p>".
                context.insert(m.contextStart + m.contextLength, u']');
                context.insert(m.contextStart, u'[');
                out << QStringLiteral("%1 %2:%3 %4")
                           .arg(QDir(root()).relativeFilePath(file.path))
                           .arg(m.line)
                           .arg(m.column)
                           .arg(context);
            }
        }
        return out;
    }

    QTemporaryDir m_dir;
};

TEST_F(FindSite, FindsByTheFindBarsRulesInTheChosenFiles)
{
    struct Case {
        const char* what;
        QString pattern;
        SearchOptions options;
        QString filePatterns;
        QStringList matches;
    };
    // Columns count from 1, so "Cat" at index 3 is 1:4. File patterns may be split by ';' or ", "
    // and are matched without regard to case, so "*.HTM" finds a.htm. With whole words, "concat"
    // no longer matches. An empty pattern list searches every file.
    const QList<Case> cases = {
        {"letter case ignored, parts of words too",
         "cat",
         {},
         "*.htm;*.html;*.css",
         {"a.htm 1:4 <p>[Cat] and cat</p>", "a.htm 1:12 <p>Cat and [cat]</p>",
          "a.htm 2:7 <p>con[cat] CAT</p>", "a.htm 2:11 <p>concat [CAT]</p>", "c.css 1:2 .[cat] { }",
          "sub/b.html 1:1 [cat]", "sub/b.html 3:7   the [cat] sat"}},
        {"match case",
         "cat",
         {.matchCase = true},
         "*.htm;*.html;*.css",
         {"a.htm 1:12 <p>Cat and [cat]</p>", "a.htm 2:7 <p>con[cat] CAT</p>",
          "c.css 1:2 .[cat] { }", "sub/b.html 1:1 [cat]", "sub/b.html 3:7   the [cat] sat"}},
        {"whole words, patterns in other case and separators",
         "cat",
         {.wholeWord = true},
         "*.HTM, *.txt",
         {"a.htm 1:4 <p>[Cat] and cat</p>", "a.htm 1:12 <p>Cat and [cat]</p>",
          "a.htm 2:11 <p>concat [CAT]</p>", "notes.txt 1:1 [cat]"}},
        {"a regular expression, lines ended by a lone CR",
         "\\.d\\w+|s\\w+",
         {.matchCase = true, .regularExpression = true},
         "",
         {"c.css 2:1 [.dog] { }", "sub/b.html 3:11   the cat [sat]"}},
    };
    for (const Case& c : cases) {
        FindInFilesRequest request;
        request.pattern = c.pattern;
        request.options = c.options;
        request.filePatterns = c.filePatterns;
        const Found found = find(request);
        EXPECT_EQ(described(found), c.matches) << c.what;
        // The summary's count must agree with the matches listed here.
        EXPECT_EQ(found.summary.matches, c.matches.size()) << c.what;
        EXPECT_TRUE(found.summary.error.isEmpty()) << c.what;
    }
}

TEST_F(FindSite, ReplaceGivesEachFileItsNewTextAndLeavesTheDiskAlone)
{
    // A snapshot of every file, compared after the search to show that nothing was written.
    const auto before = sitefixture::contents(root());
    const QString openText = "<p>cat</p> (unsaved)";
    FindInFilesRequest request;
    request.pattern = "c(a)t";
    request.options = {.regularExpression = true};
    request.replacement = "d\\1g";
    // Even through "sub/..", the open text must be used for a.htm in place of the disk copy.
    request.openTexts = {{root() + "/sub/../a.htm", openText}};
    const Found found = find(request);
    EXPECT_EQ(sitefixture::contents(root()), before);

    QStringList newTexts;
    for (const FileMatches& file : found.files) {
        // Each file gets a replacement that checks whether a text is still the one it was made
        // from (fits) and builds the new text (applyTo). The group reference \1 keeps the captured
        // "a", so "cat" becomes "dag".
        ASSERT_TRUE(file.replacement) << file.path.toStdString();
        const QString text = file.path.endsWith("a.htm")
            ? openText
            : QString::fromUtf8(before.value(QDir(root()).relativeFilePath(file.path)));
        EXPECT_TRUE(file.replacement->fits(text)) << file.path.toStdString();
        newTexts << file.replacement->applyTo(text);
    }
    EXPECT_EQ(newTexts,
              QStringList({"<p>dag</p> (unsaved)", ".dag { }\r.dog { }\r",
                           "dag\nno match here\n  the dag sat\n"}));
    // After sorting, the first file is a.htm. Its replacement was made from the open text, so it
    // must refuse the text on disk.
    EXPECT_FALSE(found.files.first().replacement->fits(QString::fromUtf8(before.value("a.htm"))));
}

TEST_F(FindSite, FilesThatCannotBeSearchedAreNamedWithTheReason)
{
    ASSERT_TRUE(hostile::makePipe(m_dir.filePath("pipe.htm")));
    ASSERT_TRUE(put(root(), "big.htm", QByteArray(2000, 'x')));
    FindInFilesRequest request;
    request.pattern = "cat";
    request.access.sizeLimit = 1000;
    const Found found = find(request);
    // Skipped files come with a path and a reason, the oversized file before the pipe. The file
    // counts below are taken with the request's default file patterns.
    ASSERT_EQ(found.summary.skipped.size(), 2);
    EXPECT_EQ(found.summary.skipped[0].path, m_dir.filePath("big.htm"));
    EXPECT_TRUE(found.summary.skipped[0].reason.startsWith("The file is too large to edit"));
    EXPECT_EQ(found.summary.skipped[1].path, m_dir.filePath("pipe.htm"));
    EXPECT_EQ(found.summary.skipped[1].reason, "It is a named pipe, not a regular file.");
    EXPECT_EQ(found.summary.files, 5);
    EXPECT_EQ(found.summary.filesWithMatches, 3);

    // An invalid expression must be reported in the summary's error text.
    request.pattern = "ca(t";
    request.options.regularExpression = true;
    EXPECT_TRUE(find(request).summary.error.startsWith("The regular expression is not valid"));
}

TEST_F(FindSite, ManyMatchesAndLongLinesStaySmall)
{
    // A minified page: one line of 10,000 characters with a match in the middle.
    ASSERT_TRUE(put(root(), "min.htm", QByteArray(5000, 'x') + "needle" + QByteArray(5000, 'y')));
    ASSERT_TRUE(put(root(), "many.htm", QByteArray("dog ").repeated(50)));
    FindInFilesRequest request;
    request.pattern = "needle";
    const Found one = find(request);
    // The match at column 5001 gets a context of only 60 characters before it and 100 after, not
    // the whole 10,000-character line.
    ASSERT_EQ(described(one),
              QStringList({"min.htm 1:5001 " + QString(60, 'x') + "[needle]" + QString(100, 'y')}));

    request.pattern = "dog";
    // Only 20 matches are listed in all, but counts go on to the full 51: the 50 in many.htm plus
    // the ".dog" in c.css. listFull marks that the list was cut short.
    request.listLimit = 20;
    const Found many = find(request);
    qsizetype listed = 0;
    qsizetype counted = 0;
    for (const FileMatches& file : many.files) {
        listed += file.matches.size();
        counted += file.count;
    }
    EXPECT_EQ(listed, 20);
    EXPECT_EQ(counted, 51);
    EXPECT_EQ(many.summary.matches, 51);
    EXPECT_TRUE(many.summary.listFull);
}

TEST(FindInFiles, StopsPartWayWhenCancelled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kFiles = 60;
    for (int i = 0; i < kFiles; ++i)
        ASSERT_TRUE(put(dir.path(), QStringLiteral("page%1.htm").arg(i), "cat"));
    // The pointer is filled in only after the SiteRun is built, because the progress callback is
    // created before the run exists. It cancels once five files are done.
    SiteRun* running = nullptr;
    SiteRun run([&](qsizetype done, qsizetype) {
        if (done == 5)
            running->cancel();
    });
    running = &run;
    int reported = 0;
    FindInFilesRequest request;
    request.folder = dir.path();
    request.pattern = "cat";
    request.found = [&](FileMatches) { ++reported; };
    const FindInFilesSummary summary = findInFiles(request, run);
    // The search must stop between 5 and 60 files, and since every page has a match, each file
    // counted must also have been reported.
    EXPECT_TRUE(summary.cancelled);
    EXPECT_GE(summary.files, 5);
    EXPECT_LT(summary.files, kFiles);
    EXPECT_EQ(reported, summary.files);
}

} // namespace
} // namespace pagewick
