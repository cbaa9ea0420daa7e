/*
 * Exercises checkLinks against a small site on disk and checks each finding's kind, target and
 * place. The BrokenSite fixture writes pages with CR LF, LF and lone CR line ends, plus a style
 * sheet, images, a hidden folder and a named pipe. checkLinks walks the folder with a SiteRun and
 * passes one PageLinks per page to request.found, and check() turns these into sorted strings so
 * that a whole run compares as one list. The other tests cover the messages, unsaved editor texts
 * given through openTexts, fragments of pages that are read late or not walked, a symlinked
 * folder, cancelling from the progress callback, and a folder that does not exist.
 */
#include "site/linkcheck.h"

#include "unit/site_fixture.h"
#include "support/qtprinters.h"
#include "unit/workspace_hostilefiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace pagewick {
namespace {

using sitefixture::lines;
using sitefixture::put;

// A site with a link of every kind that can go wrong, in pages whose lines end in CR LF, LF
// and a lone CR.
class BrokenSite : public ::testing::Test {
protected:
    // Each put is wrapped in ASSERT_TRUE, so a failed write ends SetUp and the test body does not
    // run against a partly written site.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString root = m_dir.path();
        ASSERT_TRUE(put(
            root, "index.htm",
            lines(
                {
                    "<html><body>",
                    R"(<a href="about.htm">ok</a>)",
                    R"(<a href="missing.htm">x</a>)",
                    R"(<img src="images/Logo.png">)",
                    R"(<a href="about.htm#team">t</a>)",
                    R"(<a href="about.htm#nobody">n</a>)",
                    R"(<h1 id="here">h</h1><a href="#here">.</a><a href="#top">.</a><a name="old"></a><a href="#old">.</a>)",
                    R"(<a href="#gone">g</a>)",
                    R"(<img srcset="images/logo.png 1x, images/big.png 2x">)",
                    R"(<a href="C:\site\page.htm">c</a>)",
                    R"(<a href="file:///home/me/page.htm">f</a>)",
                    QStringLiteral(R"(<a href="%1/about.htm">a</a>)").arg(root),
                    R"(<a href="/about.htm">root</a>)",
                    R"(<a href="docs/">d</a>)",
                    R"(<a href="news">n</a><a href="news/#latest">l</a>)",
                    R"(<a href="http://example.com/">h</a><a href="mailto:me@example.com">m</a>)",
                    R"(<script src="//cdn.example.com/x.js"></script>)",
                    R"(<!-- <a href="commented.htm"> -->)",
                    R"(<script>var s = '<a href="inscript.htm">';</script>)",
                    R"(<a href="about.htm?x=1&amp;y=2">q</a><a href="my%20page.htm">p</a>)",
                    R"x(<style>body { background: url(images/bg.png) } .x { background: url("images/none.png") }</style>)x",
                    R"x(<div style="background:url(&quot;images/Bg.png&quot;)">s</div>)x",
                    "</body></html>",
                },
                "\r\n")));
        // index.htm#Here differs from the id "here" only in letter case, and is still reported as
        // a missing fragment.
        ASSERT_TRUE(put(root, "about.htm",
                        lines(
                            {
                                R"(<h2 id="team">Team</h2>)",
                                R"(<a href="index.htm#Here">back</a>)",
                                R"(<link rel="stylesheet" href="css/site.css">)",
                            },
                            "\n")));
        // Targets in the style sheet resolve against css/, so `@import "gone.css"` is reported at
        // 2:10 and its message names css/gone.css. url(#blur) and the spaced url(
        // ../images/logo.png ) give no finding. LOGO.png at 4:23 differs from the file on disk
        // only in case.
        ASSERT_TRUE(put(root, "css/site.css",
                        lines(
                            {
                                "@import url(base.css);",
                                R"(@import "gone.css";)",
                                "body { background: url( ../images/logo.png ) }",
                                ".a { background: url('../images/LOGO.png') }",
                                ".f { filter: url(#blur) }",
                            },
                            "\r")));
        ASSERT_TRUE(put(root, "css/base.css", "p { color: red }"));
        ASSERT_TRUE(put(root, "images/logo.png", "png"));
        ASSERT_TRUE(put(root, "images/bg.png", "png"));
        ASSERT_TRUE(put(root, "my page.htm", "<p>x</p>"));
        // This page serves as the index for both news and news/#latest. docs/ holds only
        // readme.txt, so it gets a No index page finding.
        ASSERT_TRUE(put(root, "news/index.html", R"(<p id="latest">x</p>)"));
        ASSERT_TRUE(put(root, "docs/readme.txt", "text"));
        // The link inside the hidden folder is never reported, and the folder adds nothing to
        // summary.files.
        ASSERT_TRUE(put(root, ".hidden/page.htm", R"(<a href="nowhere.htm">)"));
        // The pipe is expected as an Unreadable finding at 0:0 with an empty target.
        ASSERT_TRUE(hostile::makePipe(m_dir.filePath("pipe.htm")));
    }

    // Each finding as "page line:column kind target", pages in order of their paths.
    QStringList check(const OpenTexts& openTexts = {}, LinkCheckSummary* summary = nullptr)
    {
        QList<PageLinks> pages;
        LinkCheckRequest request;
        request.folder = m_dir.path();
        request.openTexts = openTexts;
        // Collects every page first, so that the sort below makes the result independent of the
        // order in which checkLinks delivers pages.
        request.found = [&](PageLinks page) { pages.append(std::move(page)); };
        SiteRun run;
        const LinkCheckSummary done = checkLinks(request, run);
        if (summary)
            *summary = done;
        std::sort(pages.begin(), pages.end(),
                  [](const PageLinks& a, const PageLinks& b) { return a.page < b.page; });
        QStringList out;
        for (const PageLinks& page : pages) {
            for (const LinkFinding& f : page.findings)
                out << QStringLiteral("%1 %2:%3 %4 %5")
                           .arg(QDir(m_dir.path()).relativeFilePath(page.page))
                           .arg(f.line)
                           .arg(f.column)
                           .arg(linkKindName(f.kind), f.target);
        }
        return out;
    }

    QTemporaryDir m_dir;
};

TEST_F(BrokenSite, ReportsEveryKindOfBrokenLinkWhereItStands)
{
    LinkCheckSummary summary;
    const QStringList found = check({}, &summary);
    const QString machine = m_dir.path() + "/about.htm";
    EXPECT_EQ(found,
              QStringList({
                  "about.htm 2:10 Missing #fragment index.htm#Here",
                  "css/site.css 2:10 Missing gone.css",
                  "css/site.css 4:23 Letter case ../images/LOGO.png",
                  "index.htm 3:10 Missing missing.htm",
                  "index.htm 4:11 Letter case images/Logo.png",
                  "index.htm 6:10 Missing #fragment about.htm#nobody",
                  "index.htm 8:10 Missing #fragment #gone",
                  "index.htm 9:34 Missing images/big.png",
                  "index.htm 10:10 Path of this machine C:\\site\\page.htm",
                  "index.htm 11:10 Path of this machine file:///home/me/page.htm",
                  "index.htm 12:10 Path of this machine " + machine,
                  "index.htm 14:10 No index page docs/",
                  "index.htm 16:10 Outside http://example.com/",
                  "index.htm 16:45 Outside mailto:me@example.com",
                  "index.htm 17:14 Outside //cdn.example.com/x.js",
                  "index.htm 21:70 Missing images/none.png",
                  "index.htm 22:34 Letter case images/Bg.png",
                  "pipe.htm 0:0 Unreadable ",
              }));
    // Seven matches the .htm, .html and .css files outside .hidden together with the pipe.
    EXPECT_EQ(summary.files, 7); // the hidden folder is left out
    // 18 findings minus the 3 Outside ones gives 15, so the Unreadable finding counts as a
    // problem.
    EXPECT_EQ(summary.problems, 15);
    EXPECT_EQ(summary.outside, 3);
    EXPECT_FALSE(summary.cancelled);
    EXPECT_TRUE(summary.error.isEmpty());
}

TEST_F(BrokenSite, MessagesNameWhatIsWrong)
{
    // The Unreadable finding has an empty target, so it is stored under "(unreadable)" instead.
    // Each target appears once here, so no message replaces another.
    QHash<QString, QString> messages; // by target
    LinkCheckRequest request;
    request.folder = m_dir.path();
    request.found = [&](PageLinks page) {
        for (const LinkFinding& f : page.findings)
            messages.insert(f.kind == LinkKind::Unreadable ? "(unreadable)" : f.target, f.message);
    };
    SiteRun run;
    checkLinks(request, run);
    EXPECT_EQ(messages.value("gone.css"), "There is no file or folder css/gone.css.");
    EXPECT_EQ(messages.value("images/Logo.png"),
              "The file on disk is images/logo.png: letter case differs, and most web servers "
              "tell case apart.");
    EXPECT_EQ(messages.value("index.htm#Here"),
              "index.htm has no element with the id \"Here\". It has \"here\", and letter case "
              "counts.");
    EXPECT_EQ(messages.value("docs/"), "The folder docs has no index.htm or index.html.");
    EXPECT_EQ(messages.value("(unreadable)"),
              "The file could not be read: It is a named pipe, not a regular file.");
}

TEST_F(BrokenSite, OpenDocumentsAreCheckedAsTheyStandInTheEditor)
{
    // The open index.htm has its broken link mended, and the open about.htm has lost the id
    // that index.htm links to; neither is saved.
    QFile file(m_dir.filePath("index.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The text on disk still has CR LF line ends, so the mended open copy keeps the line numbers
    // of the saved page.
    const QString index = QString::fromUtf8(file.readAll()).replace("missing.htm", "about.htm");
    // The about.htm key is written as ./css/../about.htm, and it still stands for the same page as
    // about.htm on disk.
    const OpenTexts open = {
        {m_dir.filePath("index.htm"), index},
        {m_dir.filePath("./css/../about.htm"), "<h2>Team</h2>\n<a href=\"index.htm#here\">"},
    };
    const QStringList found = check(open);
    EXPECT_FALSE(found.contains("index.htm 3:10 Missing missing.htm"));
    EXPECT_TRUE(found.contains("index.htm 5:10 Missing #fragment about.htm#team"));
    // The open about.htm links index.htm#here in the right case, so the case finding from the
    // saved copy goes away.
    EXPECT_FALSE(found.contains("about.htm 2:10 Missing #fragment index.htm#Here"));
}

TEST(LinkCheck, FragmentsOfPagesNotReadYetAreCheckedOnceTheyAre)
{
    // The pages that link to z.htm come before it, and the page in the hidden folder is
    // never checked itself, yet their fragments are.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kPages = 20;
    // Zero-padded names p00 to p19 sort before z.htm, so these pages link to it before it is read.
    for (int i = 0; i < kPages; ++i)
        ASSERT_TRUE(put(dir.path(), QStringLiteral("p%1.htm").arg(i, 2, 10, QChar(u'0')),
                        "<a href=\"z.htm#here\">\n<a href=\"z.htm#gone\">\n"
                        "<a href=\".parts/part.htm#in\"><a href=\".parts/part.htm#out\">"));
    ASSERT_TRUE(put(dir.path(), "z.htm", "<p id=\"here\">"));
    ASSERT_TRUE(put(dir.path(), ".parts/part.htm", "<p id=\"in\">"));
    QStringList found;
    LinkCheckRequest request;
    request.folder = dir.path();
    request.found = [&](PageLinks page) {
        for (const LinkFinding& f : page.findings)
            found << QStringLiteral("%1 %2:%3 %4")
                         .arg(QFileInfo(page.page).fileName())
                         .arg(f.line)
                         .arg(f.column)
                         .arg(f.target);
    };
    SiteRun run;
    checkLinks(request, run);
    // Sorted because the pages may be delivered in any order.
    found.sort();
    QStringList expected;
    for (int i = 0; i < kPages; ++i) {
        const QString page = QStringLiteral("p%1.htm").arg(i, 2, 10, QChar(u'0'));
        expected << page + " 2:10 z.htm#gone" << page + " 3:39 .parts/part.htm#out";
    }
    EXPECT_EQ(found, expected);
}

TEST(LinkCheck, LinksIntoALinkedFolderAreLookedUpOnDisk)
{
    // The linked folder is not read with the site (it may lead round in a circle), yet what
    // lies in it is there.
    QTemporaryDir dir;
    QTemporaryDir shared;
    ASSERT_TRUE(dir.isValid() && shared.isValid());
    ASSERT_TRUE(put(shared.path(), "page.htm", "<p id=\"a\">"));
    // The symlink makes shared/ a folder inside the site that checkLinks does not walk.
    ASSERT_TRUE(QFile::link(shared.path(), dir.filePath("shared")));
    ASSERT_TRUE(put(dir.path(), "index.htm",
                    "<a href=\"shared/page.htm#a\"><a href=\"shared/Page.htm\">"
                    "<a href=\"shared/gone.htm\"><a href=\"shared/page.htm#b\">"));
    QStringList found;
    LinkCheckRequest request;
    request.folder = dir.path();
    request.found = [&](PageLinks page) {
        for (const LinkFinding& f : page.findings)
            found << linkKindName(f.kind) + " " + f.target;
    };
    SiteRun run;
    const LinkCheckSummary summary = checkLinks(request, run);
    EXPECT_EQ(found,
              QStringList({"Letter case shared/Page.htm", "Missing shared/gone.htm",
                           "Missing #fragment shared/page.htm#b"}));
    // Only index.htm counts as a file, even though the linked page is looked up for its id and its
    // letter case.
    EXPECT_EQ(summary.files, 1);
}

TEST(LinkCheck, StopsPartWayWhenCancelled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kPages = 60;
    for (int i = 0; i < kPages; ++i)
        ASSERT_TRUE(put(dir.path(), QStringLiteral("page%1.htm").arg(i), "<a href=\"gone.htm\">"));
    // An atomic counter keeps the count exact if found runs on more than one thread.
    std::atomic<int> reported = 0;
    SiteRun* running = nullptr;
    // The progress callback needs the run it belongs to, so running is set only after run has been
    // built. Cancelling at five pages done should leave the run part way through 60 pages.
    SiteRun run([&](qsizetype done, qsizetype) {
        if (done == 5)
            running->cancel();
    });
    running = &run;
    LinkCheckRequest request;
    request.folder = dir.path();
    request.found = [&](PageLinks) { ++reported; };
    const LinkCheckSummary summary = checkLinks(request, run);
    EXPECT_TRUE(summary.cancelled);
    EXPECT_GE(summary.files, 5);
    EXPECT_LT(summary.files, kPages);
    // Every page counted in summary.files was also delivered to found, even when the run was
    // cancelled.
    EXPECT_EQ(reported, summary.files);
}

TEST(LinkCheck, AFolderThatIsNotThereIsSaidSo)
{
    QTemporaryDir dir;
    SiteRun run;
    LinkCheckRequest request;
    // The folder is never created, so checkLinks has to report it in summary.error.
    request.folder = dir.filePath("nothing");
    EXPECT_EQ(checkLinks(request, run).error,
              "There is no folder " + dir.filePath("nothing") + ".");
}

} // namespace
} // namespace pagewick
