// The site tools' panel driven through the real main window: Check links, Find in files and
// Replace in files over a small site in a folder of the test's own.

#include "app/commandids.h"
#include "app/mainwindow.h"
#include "app/sitecommands.h"
#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "fakes/fakeservices.h"
#include "itemviewdriving.h"
#include "site/ui/sitepanel.h"
#include "text/textsearch.h"
#include "unit/site_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

using namespace pagewick;
using sitefixture::contents;
using sitefixture::lines;
using sitefixture::put;

namespace {

// A site with a link of each kind that goes wrong, in pages and a style sheet.
void writeBrokenSite(const QString& root)
{
    ASSERT_TRUE(put(
        root, "index.htm",
        lines(
            {
                "<html><body>",
                R"(<a href="about.htm">fine</a>)",
                R"(<a href="Missing.htm">missing</a>)",
                R"(<img src="images/Logo.png">)",
                R"(<a href="about.htm#nobody">fragment</a>)",
                R"(<a href="about.htm#team">fine</a>)",
                R"(<img srcset="images/logo.png 1x, images/gone.png 2x">)",
                R"(<style>p { background: url(images/nothere.png) } i { background: url("images/none.png") } b { background: url(images/bg.png) }</style>)",
                R"(<a href="contact.htm">contact</a>)",
                R"(<a href="https://example.com/">out</a>)",
                R"(<a href="file:///home/me/page.htm">mine</a>)",
                "</body></html>",
            },
            "\r\n")));
    ASSERT_TRUE(put(root, "about.htm",
                    lines({R"(<h2 id="team">Team</h2>)", R"(<a href="news.htm">news</a>)"}, "\n")));
    ASSERT_TRUE(put(root, "css/site.css",
                    lines({"body { background: url(../images/Bg.png) }",
                           "h1 { background: url('../images/title.png') }"},
                          "\n")));
    ASSERT_TRUE(put(root, "images/logo.png", "png"));
    ASSERT_TRUE(put(root, "images/bg.png", "png"));
}

struct SitePanelInMainWindow : ::testing::Test {
    QTemporaryDir programDir;
    QTemporaryDir siteDir;
    QString site;
    fakes::FakePlatform platform{programDir.path()};
    std::unique_ptr<MainWindow> window;

    void SetUp() override
    {
        site = QFileInfo(siteDir.path()).canonicalFilePath();
        writeBrokenSite(site);
        startWindow();
    }
    void TearDown() override { closeWindow(); }

    // A fresh main window on the site, for each case of a table.
    void startWindow()
    {
        closeWindow();
        window = std::make_unique<MainWindow>(platform.services());
        window->start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->navigatorWindow()->showFolder(site);
        ASSERT_EQ(window->navigatorWindow()->currentFolder(), site);
        editor()->setFocus();
    }
    void closeWindow()
    {
        if (!window)
            return;
        for (int s = 1; s <= workspace().slotCount(); ++s)
            workspace().slot(s).changed = false;
        window.reset();
    }

    ExactTextEdit* editor() const { return window->editorWindow()->editor; }
    Workspace& workspace() const { return window->workspace(); }
    SitePanel* panel() const { return window->site().sitePanel(); }
    QString path(const char* name) const { return site + u'/' + QLatin1String(name); }

    // Runs a command of the Tools menu and waits until the panel's run has ended.
    void runAndWait(CommandId command)
    {
        window->command(command)->trigger();
        ASSERT_NE(panel(), nullptr);
        waitForRun();
    }
    void waitForRun()
    {
        QSignalSpy finished(panel(), &SitePanel::runFinished);
        ASSERT_TRUE(finished.wait(20000));
    }
    // Starts the run of the mode shown with the panel's button and waits for its end.
    void search()
    {
        QSignalSpy finished(panel(), &SitePanel::runFinished);
        QTest::mouseClick(panel()->startButton, Qt::LeftButton);
        ASSERT_TRUE(finished.wait(20000));
    }

    // The results as the list shows them: "page line:column kind" for each place.
    QStringList shownResults() const
    {
        const QAbstractItemModel* model = panel()->resultsList->model();
        QStringList rows;
        for (int p = 0; p < model->rowCount(); ++p) {
            const QModelIndex page = model->index(p, 0);
            for (int r = 0; r < model->rowCount(page); ++r)
                rows << QStringLiteral("%1 %2 %3")
                            .arg(page.data().toString(), model->index(r, 0, page).data().toString(),
                                 model->index(r, SiteResultsModel::KindColumn, page)
                                     .data()
                                     .toString());
        }
        return rows;
    }
    // The row of the place at line:column of page.
    QModelIndex resultAt(const QString& page, const QString& place) const
    {
        const QAbstractItemModel* model = panel()->resultsList->model();
        for (int p = 0; p < model->rowCount(); ++p) {
            const QModelIndex pageIndex = model->index(p, 0);
            if (pageIndex.data().toString() != page)
                continue;
            for (int r = 0; r < model->rowCount(pageIndex); ++r)
                if (model->index(r, 0, pageIndex).data().toString() == place)
                    return model->index(r, 0, pageIndex);
        }
        return {};
    }
    QString textOnDisk(const char* name) const
    {
        return QString::fromUtf8(contents(site).value(QLatin1String(name)));
    }
};

TEST_F(SitePanelInMainWindow, CheckLinksListsEveryBrokenLinkUnderItsPage)
{
    runAndWait(commands::kCheckLinks);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->folderEdit->text(), QDir::toNativeSeparators(site));
    const QStringList problems = {
        "about.htm 2:10 Missing",
        "css" + QString(QDir::separator()) + "site.css 1:24 Letter case",
        "css" + QString(QDir::separator()) + "site.css 2:23 Missing",
        "index.htm 3:10 Missing",
        "index.htm 4:11 Letter case",
        "index.htm 5:10 Missing #fragment",
        "index.htm 7:34 Missing",
        "index.htm 8:28 Missing",
        "index.htm 8:71 Missing",
        "index.htm 9:10 Missing",
        "index.htm 11:10 Path of this machine",
    };
    EXPECT_EQ(shownResults(), problems);
    EXPECT_TRUE(panel()->summaryLabel->text().contains("11 problems"))
        << panel()->summaryLabel->text().toStdString();

    // Outside links are listed when asked for, in their place among the page's results.
    panel()->outsideLinksBox->setChecked(true);
    QStringList withOutside = problems;
    withOutside.insert(withOutside.indexOf("index.htm 11:10 Path of this machine"),
                       "index.htm 10:10 Outside");
    EXPECT_EQ(shownResults(), withOutside);
}

// An unsaved edit that fixes a link, and one that breaks another, are what the check reads,
// whether the page is shown or waits in another slot; the file on disk keeps its broken link
// and stays as it is.
TEST_F(SitePanelInMainWindow, OpenPagesAreCheckedWithTheirUnsavedEdits)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "page shown" : "page in another slot");
        startWindow();
        ASSERT_EQ(window->openFiles({path("about.htm")}), 1);
        const int at = int(editor()->wholeText().indexOf("news.htm"));
        editor()->selectRange(at, at + 8);
        editor()->setSelectedExactText("index.htm");
        editor()->setCaretPosition(0);
        editor()->setSelectedExactText(R"(<a href="gone.htm">g</a>)");
        ASSERT_TRUE(editor()->wholeText().contains("href=\"index.htm\""));
        if (!shown)
            window->command(commands::kNewDocument)->trigger();
        const auto before = contents(site);

        runAndWait(commands::kCheckLinks);
        const QStringList results = shownResults();
        EXPECT_FALSE(results.contains("about.htm 2:10 Missing"))
            << results.join('\n').toStdString();
        EXPECT_TRUE(results.contains("about.htm 1:10 Missing")) << results.join('\n').toStdString();
        EXPECT_TRUE(results.contains("index.htm 3:10 Missing"));
        EXPECT_EQ(contents(site), before);
        EXPECT_TRUE(textOnDisk("about.htm").contains("news.htm"));
    }
}

// Enter or a double-click on a result shows its page with the link selected: the file
// opened, or the open document of that file shown, with its unsaved edits (which move the
// link along its line).
TEST_F(SitePanelInMainWindow, AResultOpensItsPageAtThePlace)
{
    struct Case {
        const char* name;
        bool alreadyOpen;
        bool byEnter;
    };
    for (const Case& c :
         {Case{"opened by Enter", false, true}, Case{"opened by a double-click", false, false},
          Case{"open already, by Enter", true, true}}) {
        SCOPED_TRACE(c.name);
        startWindow();
        if (c.alreadyOpen) {
            ASSERT_EQ(window->openFiles({path("index.htm")}), 1);
            editor()->setCaretPosition(int(editor()->wholeText().indexOf("<a href=\"Missing")));
            editor()->setSelectedExactText("<!-- mine -->");
            window->command(commands::kNewDocument)->trigger();
        }
        const int slotsBefore = workspace().slotCount();
        runAndWait(commands::kCheckLinks);
        const QModelIndex result = resultAt("index.htm", c.alreadyOpen ? "3:23" : "3:10");
        ASSERT_TRUE(result.isValid()) << shownResults().join('\n').toStdString();
        if (c.byEnter) {
            panel()->resultsList->setCurrentIndex(result);
            panel()->resultsList->setFocus();
            QTest::keyClick(panel()->resultsList, Qt::Key_Return);
        } else {
            guitest::doubleClick(panel()->resultsList, result);
        }
        EXPECT_EQ(sitePath(workspace().current().name), path("index.htm"));
        EXPECT_EQ(editor()->selectedExactText(), "Missing.htm");
        EXPECT_TRUE(editor()->hasFocus());
        EXPECT_EQ(workspace().slotCount(), slotsBefore + (c.alreadyOpen ? 0 : 1));
        if (c.alreadyOpen) {
            EXPECT_TRUE(editor()->wholeText().contains("<!-- mine --><a href=\"Missing"));
        }
    }
}

// The keys work from the editor, and their release lands in the panel: the document shown
// is not marked changed by opening the panel.
TEST_F(SitePanelInMainWindow, KeysOpenThePanelFromTheEditorWithoutMarkingTheDocument)
{
    struct Case {
        Qt::Key key;
        SitePanel::Mode mode;
        bool replaceShown;
    };
    for (const Case& c : {Case{Qt::Key_F, SitePanel::Mode::Find, false},
                          Case{Qt::Key_H, SitePanel::Mode::Replace, true}}) {
        SCOPED_TRACE(int(c.key));
        editor()->setFocus();
        ASSERT_FALSE(workspace().current().changed);
        const Qt::KeyboardModifiers mods = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::keyPress(editor(), c.key, mods);
        ASSERT_NE(panel(), nullptr);
        QTest::keyRelease(QApplication::focusWidget(), c.key, mods);
        EXPECT_EQ(panel()->mode(), c.mode);
        EXPECT_TRUE(panel()->findEdit->hasFocus());
        EXPECT_EQ(panel()->replaceEdit->isVisible(), c.replaceShown);
        EXPECT_FALSE(workspace().current().changed);
        // Esc closes the panel and gives the editor the focus back.
        QTest::keyClick(panel()->findEdit, Qt::Key_Escape);
        EXPECT_FALSE(panel()->isVisible());
        EXPECT_TRUE(editor()->hasFocus());
    }
}

TEST_F(SitePanelInMainWindow, FindInFilesListsMatchesWithTheirLines)
{
    window->command(commands::kFindInFiles)->trigger();
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->findEdit->hasFocus());
    panel()->findEdit->setText("images/");
    panel()->filesEdit->setText("*.css");
    search();
    EXPECT_EQ(shownResults(),
              QStringList({"css" + QString(QDir::separator()) + "site.css 1:27 ",
                           "css" + QString(QDir::separator()) + "site.css 2:26 "}));
    const QModelIndex first = resultAt("css" + QString(QDir::separator()) + "site.css", "1:27");
    EXPECT_EQ(first.siblingAtColumn(SiteResultsModel::DetailColumn).data().toString(),
              "body { background: url(../images/Bg.png) }");

    // A bad expression is said so, and nothing is listed.
    panel()->regularExpressionBox->setChecked(true);
    panel()->findEdit->setText("images/(");
    search();
    EXPECT_TRUE(shownResults().isEmpty());
    EXPECT_EQ(panel()->summaryLabel->text(),
              TextSearch("images/(", SearchOptions{false, false, true}).error());
}

// Replace in files changes the pages in the editor only: every file on disk stays as it was
// until the user saves, each page changed is open and marked changed, and one Undo takes the
// page shown back to its text before.
TEST_F(SitePanelInMainWindow, ReplaceInFilesWritesNothingUntilSaved)
{
    // about.htm open with an unsaved edit that the replacement must keep.
    ASSERT_EQ(window->openFiles({path("about.htm")}), 1);
    editor()->setCaretPosition(0);
    editor()->setSelectedExactText("<p>fine words</p>");
    const auto before = contents(site);

    window->command(commands::kReplaceInFiles)->trigger();
    ASSERT_NE(panel(), nullptr);
    panel()->findEdit->setText("fine");
    panel()->replaceEdit->setText("good");
    search();
    EXPECT_EQ(contents(site), before);
    ASSERT_TRUE(panel()->replaceInPagesButton->isEnabled());

    panel()->replaceInPagesButton->click();
    EXPECT_EQ(contents(site), before);
    EXPECT_FALSE(panel()->replaceInPagesButton->isEnabled());

    // Each page changed is open once, changed, with the words replaced.
    QHash<QString, int> slotOf;
    for (int s = 1; s <= workspace().slotCount(); ++s)
        if (workspace().slot(s).inUse)
            slotOf.insert(sitePath(workspace().slot(s).name), s);
    ASSERT_TRUE(slotOf.contains(path("index.htm")));
    ASSERT_TRUE(slotOf.contains(path("about.htm")));
    EXPECT_FALSE(slotOf.contains(path("css/site.css")));
    workspace().storeEditorText();
    for (const char* name : {"index.htm", "about.htm"}) {
        SCOPED_TRACE(name);
        const DocumentSlot& slot = workspace().slot(slotOf.value(path(name)));
        EXPECT_TRUE(slot.changed);
        EXPECT_FALSE(slot.text.contains("fine"));
        EXPECT_TRUE(slot.text.contains("good"));
    }
    EXPECT_TRUE(
        workspace().slot(slotOf.value(path("about.htm"))).text.startsWith("<p>good words</p>"));

    // The page shown goes back with one Undo.
    const QString shownName = workspace().current().name;
    QString original = shownName == path("about.htm")
        ? QStringLiteral("<p>fine words</p>") + QString::fromUtf8(before.value("about.htm"))
        : QString::fromUtf8(before.value(QDir(site).relativeFilePath(shownName)));
    window->command(commands::kUndo)->trigger();
    EXPECT_EQ(editor()->wholeText(), original);

    // Saving writes that page alone.
    window->command(commands::kRedo)->trigger();
    window->command(commands::kSave)->trigger();
    auto after = contents(site);
    const QString saved = QDir(site).relativeFilePath(sitePath(shownName));
    EXPECT_TRUE(QString::fromUtf8(after.value(saved)).contains("good"));
    after.insert(saved, before.value(saved));
    EXPECT_EQ(after, before);
}

// A page edited between the search and Replace in pages is left as the user made it, still
// marked changed (showing it would clear the mark), and named; the others are replaced.
TEST_F(SitePanelInMainWindow, APageEditedSinceTheSearchIsLeftAsItIs)
{
    ASSERT_EQ(window->openFiles({path("about.htm")}), 1);
    editor()->setCaretPosition(0);
    editor()->setSelectedExactText("<p>fine words</p>");
    const int aboutSlot = workspace().currentNumber();
    window->command(commands::kReplaceInFiles)->trigger();
    panel()->findEdit->setText("fine");
    panel()->replaceEdit->setText("good");
    search();
    editor()->setCaretPosition(0);
    editor()->setSelectedExactText("<p>later</p>");
    const QString edited = editor()->wholeText();
    window->command(commands::kNewDocument)->trigger();
    ASSERT_TRUE(workspace().slot(aboutSlot).changed);

    EXPECT_EQ(panel()->replaceInPages(), 1);
    EXPECT_TRUE(workspace().slot(aboutSlot).changed);
    EXPECT_EQ(workspace().slot(aboutSlot).text, edited);
    EXPECT_TRUE(panel()->summaryLabel->text().contains("about.htm"))
        << panel()->summaryLabel->text().toStdString();
    EXPECT_EQ(sitePath(workspace().current().name), path("index.htm"));
    EXPECT_TRUE(editor()->wholeText().contains("good</a>"));
}

// A search cancelled part-way says so, and a replacement it had not finished is never
// offered: Replace in pages stays off and no page is opened.
TEST_F(SitePanelInMainWindow, CancelStopsTheRunAndOffersNoHalfReplacement)
{
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(put(site, QStringLiteral("many/page%1.htm").arg(i), "<p>fine</p>\n"));
    window->command(commands::kReplaceInFiles)->trigger();
    ASSERT_NE(panel(), nullptr);
    panel()->findEdit->setText("fine");
    panel()->replaceEdit->setText("good");
    const int slotsBefore = workspace().slotCount();
    QSignalSpy finished(panel(), &SitePanel::runFinished);
    QTest::mouseClick(panel()->startButton, Qt::LeftButton);
    EXPECT_TRUE(panel()->cancelButton->isEnabled());
    QTest::mouseClick(panel()->cancelButton, Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));

    EXPECT_TRUE(panel()->summaryLabel->text().startsWith("Cancelled."))
        << panel()->summaryLabel->text().toStdString();
    EXPECT_LT(panel()->results()->pages().size(), std::size_t(401));
    EXPECT_FALSE(panel()->cancelButton->isEnabled());
    EXPECT_FALSE(panel()->replaceInPagesButton->isEnabled());
    EXPECT_EQ(panel()->replaceInPages(), 0);
    EXPECT_EQ(workspace().slotCount(), slotsBefore);
}

} // namespace
