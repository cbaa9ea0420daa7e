// The options of the Tools menu, and what the program keeps between runs.

#include "app/mainwindow.h"
#include "app/editoroptions.h"
#include "app/recentfilesmenu.h"
#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "editor/syntaxhighlighter.h"
#include "fakes/fakeservices.h"
#include "fakes/filebytes.h"
#include "gui/mainwindowfixture.h"
#include "support/modalanswer.h"
#include "workspace/appsettings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

// One run of the program over the settings file ini: started and shown as main() does.
struct ProgramRun {
    explicit ProgramRun(const QString& folder, const QString& ini)
        : platform(folder), settings(ini), window(platform.services())
    {
        window.useSettings(settings);
        window.start();
        window.showMaximized();
    }
    ~ProgramRun() { window.close(); }
    fakes::FakePlatform platform;
    AppSettings settings;
    MainWindow window;
};

bool anySyntaxColour(const QTextDocument* document)
{
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        if (!b.layout()->formats().isEmpty())
            return true;
    return false;
}

} // namespace

// The options and the recent files are kept; the window's place and the navigator's folder
// are not: every start opens maximised on the current folder.
TEST(Options, OptionsAndRecentFilesSurviveARestartAndEveryStartIsTheSame)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("settings/pagewick.ini");
    const QString site = dir.filePath("site");
    ASSERT_TRUE(QDir().mkpath(site));
    const QString page = dir.filePath("site/index.htm");
    fakes::writeBytes(page, "<p>index</p>");
    const auto expectTheSameStart = [](const ProgramRun& run) {
        EXPECT_EQ(run.window.navigatorWindow()->currentFolder(), QDir::currentPath());
        EXPECT_TRUE(run.window.isMaximized());
    };
    {
        ProgramRun first(dir.path(), ini);
        EXPECT_FALSE(first.window.command(commands::kSyntaxColours)->isChecked());
        EXPECT_EQ(first.window.options().syntaxHighlighter(), nullptr);
        EXPECT_TRUE(first.window.command(commands::kTagListOnSpace)->isChecked());
        expectTheSameStart(first);

        first.window.command(commands::kSyntaxColours)->trigger();
        first.window.command(commands::kTagListOnSpace)->trigger();
        first.window.navigatorWindow()->showFolder(site);
        first.window.openFiles({page});
        first.window.showNormal();
        first.window.setGeometry(40, 50, 700, 500);
        QCoreApplication::processEvents();
    }
    {
        ProgramRun second(dir.path(), ini);
        EXPECT_TRUE(second.window.command(commands::kSyntaxColours)->isChecked());
        EXPECT_NE(second.window.options().syntaxHighlighter(), nullptr);
        EXPECT_FALSE(second.window.command(commands::kTagListOnSpace)->isChecked());
        EXPECT_EQ(second.window.recentFiles().paths(), QStringList{page});
        expectTheSameStart(second);

        second.window.command(commands::kSyntaxColours)->trigger();
    }
    QSettings file(ini, QSettings::IniFormat);
    EXPECT_EQ(file.childGroups(), QStringList{"options"}) << "nothing of the window or navigator";
    ProgramRun third(dir.path(), ini);
    EXPECT_FALSE(third.window.command(commands::kSyntaxColours)->isChecked());
    EXPECT_EQ(third.window.options().syntaxHighlighter(), nullptr);
    expectTheSameStart(third);
}

// With the tag list off, Space is an ordinary key: it types a space and opens nothing.
TEST_F(MainWindowFixture, TagListOffLetsSpaceTypeASpace)
{
    window->command(commands::kTagListOnSpace)->trigger();
    EXPECT_FALSE(window->options().tagListOnSpace());
    editor()->setWholeText("ab");
    editor()->setCaretPosition(1);
    bool popupOpened = false;
    const support::ModalAnswer answer([&](QWidget* modal) {
        if (modal) {
            popupOpened = true;
            modal->close();
        }
    });
    QTest::keyClick(editor(), Qt::Key_Space);
    EXPECT_FALSE(popupOpened);
    EXPECT_EQ(editor()->wholeText(), "a b");
    EXPECT_TRUE(window->workspace().current().changed) << "a key release, as ever";
}

// Syntax colours on and off are no change of the document: its flag, its history and the
// Undo button stay as they were, and with the colours off an insert shows its own colour again.
TEST_F(MainWindowFixture, SyntaxColoursComeAndGoWithoutChangingTheDocument)
{
    editor()->setCaretPosition(0);
    window->command(commands::kLineBreak)->trigger();
    window->workspace().current().changed = false;
    const int snapshots = window->workspace().history().lastIndex();
    const bool undo = undoButton();
    const QString text = editor()->wholeText();
    const auto ownColour = [&] {
        QTextCursor c(editor()->document());
        c.setPosition(2);
        return c.charFormat().foreground().color();
    };
    ASSERT_EQ(ownColour(), QColor(40, 40, 254));

    window->command(commands::kSyntaxColours)->trigger();
    ASSERT_NE(window->options().syntaxHighlighter(), nullptr);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window->options().syntaxHighlighter()->catchingUp(); }));
    EXPECT_TRUE(anySyntaxColour(editor()->document()));
    window->command(commands::kSyntaxColours)->trigger();
    EXPECT_EQ(window->options().syntaxHighlighter(), nullptr);
    EXPECT_FALSE(anySyntaxColour(editor()->document()));
    EXPECT_EQ(ownColour(), QColor(40, 40, 254));

    QCoreApplication::processEvents();
    EXPECT_FALSE(window->workspace().current().changed);
    EXPECT_EQ(window->workspace().history().lastIndex(), snapshots);
    EXPECT_EQ(undoButton(), undo);
    EXPECT_EQ(editor()->wholeText(), text);
}
