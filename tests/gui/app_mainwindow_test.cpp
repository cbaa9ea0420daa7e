#include "app/mainwindow.h"
#include "app/childwindowlayout.h"
#include "app/clipboardcommands.h"
#include "app/problemscommands.h"
#include "app/toolcommands.h"
#include "gui/mainwindowfixture.h"
#include "editor/editorwindow.h"
#include "editor/navigatorwindow.h"
#include "fakes/fakeservices.h"
#include "support/modalanswer.h"
#include "validator/pagechecker.h"
#include "validator/ui/problemspanel.h"
#include "workspace/newpage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

// A menu's entries as the user meets them from the top: each submenu's caption followed by
// its own entries; separators left out.
QList<QPair<QString, QKeySequence>> entriesOf(const QMenu* menu)
{
    QList<QPair<QString, QKeySequence>> entries;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        entries.append({a->text(), a->shortcut()});
        if (a->menu())
            entries += entriesOf(a->menu());
    }
    return entries;
}

} // namespace

// Every entry the menus must offer, with its caption, access key and shortcut, in the order
// of its menu; the program's own entries may stand between them.
TEST_F(MainWindowFixture, MenusOfferTheirEntriesWithCaptionsAndShortcutsInOrder)
{
    EXPECT_EQ(window->windowTitle(), "Pagewick");
    QStringList menuCaptions;
    for (QAction* a : window->menuBar()->actions())
        menuCaptions << a->text();
    // The program's own menus in their order; the View menu of the editing view stands
    // between Edit and Tools.
    EXPECT_EQ(menuCaptions, (QStringList{"&File", "&Edit", "&View", "&Tools", "&Html", "Hel&p"}));

    struct Entry {
        const char* caption;
        const char* shortcut;
    };
    const QList<QPair<QString, QList<Entry>>> menus = {
        {"&File",
         {{"&New", "Ctrl+N"},
          {"&Open", "Ctrl+O"},
          {"&Save", "Ctrl+S"},
          {"Save&As", "Ctrl+A"},
          {"E&xit", "Ctrl+X"}}},
        {"&Edit",
         {{"Undo", "Ctrl+U"},
          {"Redo", "Ctrl+R"},
          {"Clipboard", ""},
          {"Copy", ""},
          {"Cut", ""},
          {"Paste", ""},
          {"Clipboard bank", ""}}},
        {"&Tools",
         {{"Navigator", "F2"},
          {"Browser Preview", "F3"},
          {"Validate", "F4"},
          {"Text to Html", "F6"}}},
        {"&Html",
         {{"Special Characters", ""},
          {"Comment", ""},
          {"Line break", ""},
          {"No breaking space", ""},
          {"Horizontal rule", ""},
          {"Anchor", ""},
          {"Image", ""},
          {"Paragraph", ""},
          {"Table maker", ""},
          {"Cascading Style Sheets", ""},
          {"JavaScript(rollover)", ""},
          {"Macromedia movies", ""},
          {"AVI", ""},
          {"ActiveX", ""}}},
        {"Hel&p",
         {{"Shop Orvandel", ""},
          {"Pagewick Home Page", ""},
          {"Check for Update Version", ""},
          {"Online Help", "F1"},
          {"A&bout", ""}}},
    };
    const QList<QAction*> bar = window->menuBar()->actions();
    for (const auto& [menuCaption, expected] : menus) {
        SCOPED_TRACE(menuCaption.toStdString());
        const auto menuAction = std::find_if(bar.begin(), bar.end(),
                                             [&](QAction* a) { return a->text() == menuCaption; });
        ASSERT_NE(menuAction, bar.end());
        ASSERT_NE((*menuAction)->menu(), nullptr);
        const QList<QPair<QString, QKeySequence>> entries = entriesOf((*menuAction)->menu());
        qsizetype after = -1;
        for (const Entry& e : expected) {
            const auto at
                = std::find_if(entries.begin() + (after + 1), entries.end(),
                               [&](const auto& entry) { return entry.first == e.caption; });
            ASSERT_NE(at, entries.end()) << e.caption << " missing, or out of order";
            EXPECT_EQ(at->second, QKeySequence(e.shortcut)) << e.caption;
            after = at - entries.begin();
        }
    }
    EXPECT_TRUE(window->command(commands::kNavigator)->isChecked());
    auto* clipboardMenu = window->findChild<QMenu*>(commands::kClipboardMenu.objectName());
    ASSERT_NE(clipboardMenu, nullptr);
    EXPECT_EQ(clipboardMenu->title(), "Clipboard");
    EXPECT_EQ(clipboardMenu->actions().size(), 5); // copy, cut, paste, separator, bank
    EXPECT_TRUE(clipboardMenu->actions()[3]->isSeparator());
}

TEST_F(MainWindowFixture, ToolbarsCarryTheirKeysTooltipsAndIconsInOrder)
{
    const QList<QPair<QString, QString>> upper = {{"newDocument", "New"},
                                                  {"open", "Open"},
                                                  {"save", "Save"},
                                                  {"saveAs", "Save As"},
                                                  {"undo", "Undo"},
                                                  {"redo", "Redo"},
                                                  {"browserPreview", "Browser preview"},
                                                  {"navigator", "Show/Hide  Navigator"},
                                                  {"anchor", "Anchor"},
                                                  {"image", "Image"},
                                                  {"horizontalRule", "Horizontal rule"},
                                                  {"noBreakingSpace", "No breaking space"},
                                                  {"lineBreak", "Line break"},
                                                  {"styleSheet", "Cascading Style Sheets"},
                                                  {"rolloverButtons", "Rollover buttons"},
                                                  {"comment", "Comment"},
                                                  {"tableMaker", "Table maker"},
                                                  {"paragraph", "Paragraph"},
                                                  {"macromediaMovies", "Macromedia movie"},
                                                  {"aviMovie", "AVI"},
                                                  {"activeX", "ActiveX"},
                                                  {"validate", "Validate this document."},
                                                  {"textToHtml", "Text To Html converter."},
                                                  {"specialCharacters", "Special characters"}};
    const QList<QPair<QString, QString>> lower = {
        {"copy", "Copy"}, {"cut", "Cut"}, {"paste", "Paste"}, {"clipboardBank", "Clipboard bank"}};
    const auto check = [](QToolBar* bar, const QList<QPair<QString, QString>>& expected) {
        ASSERT_NE(bar, nullptr);
        const QList<QToolButton*> buttons
            = bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
        QList<QPair<QString, QString>> seen;
        for (QToolButton* b : buttons) {
            if (b->objectName().startsWith("qt_"))
                continue; // the toolbar's own extension button
            seen.append({b->objectName(), b->toolTip()});
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        }
        EXPECT_EQ(seen, expected);
    };
    check(window->findChild<QToolBar*>("mainToolBar"), upper);
    check(window->findChild<QToolBar*>("clipboardToolBar"), lower);
}

TEST_F(MainWindowFixture, UndoAndRedoButtonsStartDisabledAndAKeyReleaseEnablesThem)
{
    EXPECT_FALSE(undoButton());
    EXPECT_FALSE(redoButton());
    // An arrow key enables both, and changes nothing: no snapshot, no changed mark.
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_TRUE(undoButton());
    EXPECT_TRUE(redoButton());
    EXPECT_FALSE(window->workspace().current().changed);
    EXPECT_EQ(window->workspace().history().lastIndex(), 0);
    QTest::keyClicks(editor(), "x");
    EXPECT_TRUE(window->workspace().current().changed);
    EXPECT_EQ(window->workspace().history().lastIndex(), 1);
    // Any switch disables both and leaves one snapshot.
    window->toolbarClick(commands::kNewDocument.objectName());
    EXPECT_FALSE(undoButton());
    EXPECT_FALSE(redoButton());
    EXPECT_EQ(window->workspace().history().lastIndex(), 0);
    EXPECT_EQ(window->editorWindow()->fileLabel->text(), "noname2.htm");
    QTest::mouseClick(window->editorWindow()->previousButton, Qt::LeftButton);
    EXPECT_EQ(window->editorWindow()->fileLabel->text(), "noname1.htm");
    EXPECT_FALSE(undoButton());
}

TEST_F(MainWindowFixture, ShortcutsWinOverTheEditControlsOwnKeys)
{
    editor()->setWholeText("abc");
    editor()->selectRange(0, 1);
    window->workspace().current().changed = true;
    platform.messages.answers.push_back(MsgResult::Cancel);
    QTest::keyClick(editor(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Exit");
    EXPECT_EQ(editor()->wholeText(), "abc"); // nothing was cut
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(platform.files.calls.size(), 1);
    EXPECT_EQ(platform.files.calls[0].kind, FileDialogKind::Save);
    EXPECT_EQ(editor()->selectedExactText(), "a"); // nothing selected all
    // Ctrl+U from the editor undoes, and its own key releases record nothing.
    QTest::keyClicks(editor(), "z");
    const int before = window->workspace().history().lastIndex();
    QTest::keyClick(editor(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(window->workspace().history().lastIndex(), before);
    EXPECT_EQ(window->workspace().history().position(), before - 1);
    EXPECT_EQ(editor()->wholeText(), "abc");
}

TEST_F(MainWindowFixture, LineBreakAndNoBreakingSpaceInsertInTheTagColourAndRecord)
{
    editor()->setWholeText("abc");
    editor()->setCaretPosition(0);
    window->command(commands::kLineBreak)->trigger();
    EXPECT_EQ(editor()->wholeText(), "<br>abc");
    EXPECT_EQ(editor()->caretPosition(), 4);
    editor()->selectRange(5, 6);
    window->toolbarClick(commands::kNoBreakingSpace.objectName());
    EXPECT_EQ(editor()->wholeText(), "<br>a&nbsp;c");
    EXPECT_EQ(window->workspace().historyEntry(window->workspace().history().lastIndex()),
              "<br>a&nbsp;c");
    QTextCursor c(editor()->document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(40, 40, 254));
    window->toolbarClick("NBSP"); // keys are compared exactly
    window->toolbarClick("nosuchkey");
    EXPECT_EQ(editor()->wholeText(), "<br>a&nbsp;c");
}

// The characters of the document shown whose colour is not plain black.
static int colouredCharacters(const QTextDocument* document)
{
    int coloured = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        for (auto f = b.begin(); !f.atEnd(); ++f)
            if (f.fragment().charFormat().foreground().color() != QColor(Qt::black))
                coloured += f.fragment().length();
    return coloured;
}

// Colours live on screen only: a document shown after a switch is plain, wherever the caret
// stood in the one left, and so is what the user types into it.
TEST_F(MainWindowFixture, ADocumentShownAfterASwitchIsShownWithoutColours)
{
    editor()->setCaretPosition(0);
    window->command(commands::kLineBreak)->trigger();
    ASSERT_EQ(colouredCharacters(editor()->document()), 4);
    // The user goes back into the coloured tag, then starts a new page.
    editor()->setCaretPosition(2);
    window->command(commands::kNewDocument)->trigger();
    EXPECT_EQ(colouredCharacters(editor()->document()), 0);
    QTest::keyClicks(editor(), "x");
    EXPECT_EQ(colouredCharacters(editor()->document()), 0);
    // Back to the first page, left with the caret at the end of the new one.
    QTest::mouseClick(window->editorWindow()->previousButton, Qt::LeftButton);
    ASSERT_EQ(window->editorWindow()->fileLabel->text(), "noname1.htm");
    EXPECT_TRUE(editor()->wholeText().startsWith("<br>"));
    EXPECT_EQ(colouredCharacters(editor()->document()), 0);
}

TEST_F(MainWindowFixture, NavigatorTwiceBringsBackTheStartUpLayout)
{
    QMdiSubWindow* editorWindow
        = qobject_cast<QMdiSubWindow*>(window->editorWindow()->parentWidget());
    ASSERT_NE(editorWindow, nullptr);
    const QRect start = editorWindow->geometry();
    const QSize inner = window->childWindows().mdiArea()->viewport()->size();
    EXPECT_EQ(window->navigatorWindow()->parentWidget()->width(), inner.width() / 4);
    EXPECT_GT(start.left(), inner.width() / 4);
    window->toolbarClick(commands::kNavigator.objectName());
    EXPECT_FALSE(window->childWindows().navigatorVisible());
    EXPECT_FALSE(window->command(commands::kNavigator)->isChecked());
    EXPECT_FALSE(window->navigatorWindow()->isVisible());
    EXPECT_LT(editorWindow->geometry().left(), start.left());
    window->command(commands::kNavigator)->trigger();
    EXPECT_TRUE(window->childWindows().navigatorVisible());
    EXPECT_TRUE(window->command(commands::kNavigator)->isChecked());
    EXPECT_EQ(editorWindow->geometry(), start);
}

TEST_F(MainWindowFixture, HelpPagesOpenThroughTheShellUnderTheMakersSite)
{
    for (CommandId c : {commands::kShopOrvandel, commands::kHomePage, commands::kCheckForUpdate,
                        commands::kOnlineHelp})
        window->command(c)->trigger();
    EXPECT_EQ(
        platform.shell.urls,
        (QStringList{"https://www.orvandel.example/shop_en.html", "https://www.orvandel.example",
                     "https://www.orvandel.example/software_en.html",
                     "https://www.orvandel.example/contact_en.html"}));
}

TEST_F(MainWindowFixture, ValidateRefusesTwentyCharactersAndOpensAtTwentyOne)
{
    editor()->setWholeText(QString(20, 'x'));
    window->command(commands::kValidate)->trigger();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].text, "Your document is too small for a HTML file...");
    EXPECT_EQ(platform.messages.calls[0].caption, "Warning !");
    EXPECT_EQ(platform.messages.calls[0].icon, MsgIcon::Exclamation);
    editor()->setWholeText(QString(21, 'x'));
    bool opened = false;
    const support::ModalAnswer answer([&](QWidget* dialog) {
        opened = dialog && dialog->windowTitle() == "Quillet Validator";
        if (dialog)
            dialog->close();
    });
    window->command(commands::kValidate)->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(platform.messages.calls.size(), 1);
}

TEST_F(MainWindowFixture, CopyCutAndPasteGoThroughTheClipboardAndTheBank)
{
    editor()->setWholeText("one\r\ntwo");
    editor()->selectRange(0, 5);
    window->toolbarClick(commands::kCopy.objectName());
    EXPECT_EQ(platform.clipboard.m_text, "one\r\n");
    editor()->selectRange(5, 8);
    const int snapshots = window->workspace().history().lastIndex();
    window->command(commands::kCut)->trigger();
    EXPECT_EQ(editor()->wholeText(), "one\r\n");
    editor()->setCaretPosition(0);
    window->toolbarClick(commands::kPaste.objectName());
    EXPECT_EQ(editor()->wholeText(), "twoone\r\n");
    EXPECT_EQ(window->workspace().history().lastIndex(), snapshots); // no snapshot recorded
    EXPECT_EQ(window->clipboard().bank().copiedCount(), 2);
    EXPECT_EQ(window->clipboard().bank().entry(1), "one\r\n");
    EXPECT_EQ(window->clipboard().bank().entry(2), "two");
}

namespace {

// Clicks the toolbar button key and, in the modal dialog it opens, the button named button
// (or closes the dialog when it has none); returns the dialog's title.
QString runToolbarDialog(MainWindow& window, const QString& key, const char* button)
{
    QString title;
    const support::ModalAnswer answer([&](QWidget* dialog) {
        if (!dialog)
            return;
        title = dialog->windowTitle();
        if (auto* b = dialog->findChild<QPushButton*>(QLatin1String(button)))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            dialog->close();
    });
    window.toolbarClick(key);
    return title;
}

} // namespace

TEST_F(MainWindowFixture, ImageAndMediaCommandsOpenTheirDialogs)
{
    const QList<QPair<CommandId, QString>> dialogs = {
        {commands::kImage, "<img> tag manager"},
        {commands::kMacromediaMovies, "Flash or Shockwave "},
        {commands::kAviMovie, "AVI"},
        {commands::kActiveX, "ActiveX"},
    };
    for (const auto& [id, title] : dialogs) {
        EXPECT_TRUE(window->command(id)->isEnabled()) << id.name();
        EXPECT_TRUE(window->toolbarButton(id)->isEnabled()) << id.name();
        EXPECT_EQ(runToolbarDialog(*window, id.objectName(), "cancelButton"), title) << id.name();
    }
    EXPECT_FALSE(window->workspace().current().changed);
}

TEST_F(MainWindowFixture, ActiveXReadyInsertsAtTheEditorsCaretAndMarksTheDocumentChanged)
{
    ExactTextEdit* editor = window->editorWindow()->editor;
    editor->setWholeText("abc");
    editor->setCaretPosition(3);
    runToolbarDialog(*window, "activeX", "readyButton");
    EXPECT_EQ(editor->wholeText(), R"(abc<object classid="" codebase=""></object>)");
    EXPECT_TRUE(window->workspace().current().changed);
    EXPECT_TRUE(window->toolbarButton(commands::kUndo)->isEnabled());
}

// F7 as a person presses it: down in the editor, up wherever the focus is then (the editor
// marks the document changed at every key release it receives).
static void pressF7(MainWindow& window)
{
    QTest::keyPress(window.editorWindow()->editor, Qt::Key_F7);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F7);
}

// The check F7 starts runs on a worker: true once its result is shown.
static bool checkShown(MainWindow& window)
{
    const PageChecker& checker = window.problems().checker();
    return QTest::qWaitFor([&] { return checker.status() == PageChecker::Status::Current; }, 20000);
}

static QStringList nestingMessages(const ProblemsPanel& panel)
{
    QStringList messages;
    for (const Problem& p : panel.shownProblems())
        if (p.source == ProblemSource::Nesting)
            messages << p.message;
    return messages;
}

TEST_F(MainWindowFixture, CheckNestingStandsInTheToolsMenuAfterValidate)
{
    QAction* action = window->command(commands::kCheckNesting);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Check nesting");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::Key_F7));
    auto* tools = window->findChild<QMenu*>(commands::kToolsMenu.objectName());
    ASSERT_NE(tools, nullptr);
    const QList<QAction*> entries = tools->actions();
    const qsizetype at = entries.indexOf(action);
    ASSERT_GT(at, 0);
    EXPECT_EQ(entries[at - 1], window->command(commands::kValidate));
    EXPECT_EQ(window->command(commands::kValidate)->shortcut(), QKeySequence(Qt::Key_F4));
}

TEST_F(MainWindowFixture, F7OpensTheNestingPanelUnderTheEditorAndLeavesTheDocumentAlone)
{
    // A page opened from disk: unchanged, one snapshot, Undo and Redo disabled.
    const QString page = "<html>\r\n<body>\r\n<div><b>x</div>\r\n</body>\r\n</html>";
    const QString path = dir.filePath("page.htm");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.toLatin1());
    file.close();
    platform.files.answers.push_back(path);
    window->command(commands::kOpen)->trigger();
    ASSERT_EQ(editor()->wholeText(), page);
    ASSERT_FALSE(window->workspace().current().changed);
    ASSERT_FALSE(window->toolbarButton(commands::kUndo)->isEnabled());
    const int snapshots = window->workspace().history().lastIndex();
    editor()->setFocus();
    EXPECT_EQ(window->problems().panel(), nullptr); // made at the first check

    pressF7(*window);

    ProblemsPanel* panel = window->problems().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window->editorWindow()->isAncestorOf(panel));
    ASSERT_TRUE(checkShown(*window));
    EXPECT_EQ(
        nestingMessages(*panel),
        QStringList{"</div> closes <div> opened at 3:1 while <b> opened at 3:6 is still open"});
    EXPECT_TRUE(panel->problemsList->hasFocus());

    EXPECT_EQ(editor()->wholeText(), page);
    EXPECT_FALSE(window->workspace().current().changed);
    EXPECT_EQ(window->workspace().history().lastIndex(), snapshots);
    EXPECT_FALSE(window->toolbarButton(commands::kUndo)->isEnabled());
    EXPECT_FALSE(window->toolbarButton(commands::kRedo)->isEnabled());

    // Had the key come up in the editor, its release would have enabled Undo and Redo.
    QTest::keyRelease(editor(), Qt::Key_F7);
    EXPECT_TRUE(window->toolbarButton(commands::kUndo)->isEnabled());
}

TEST_F(MainWindowFixture, CheckNestingChecksAgainAndItsCloseButtonHidesThePanel)
{
    editor()->setWholeText("<p><b>x</p>");
    window->command(commands::kCheckNesting)->trigger();
    ProblemsPanel* panel = window->problems().panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(checkShown(*window));
    EXPECT_EQ(nestingMessages(*panel).size(), 1);

    QTest::mouseClick(panel->closePanelButton, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    editor()->setWholeText("<p><b>x</b></p>");
    window->command(commands::kCheckNesting)->trigger();
    EXPECT_EQ(window->problems().panel(), panel);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(checkShown(*window));
    EXPECT_TRUE(nestingMessages(*panel).isEmpty());
}

// Exit asks about changed documents and stops on Cancel or on a save that fails; otherwise it
// closes the window and lets the event loop end the program, so that (in a test, where no loop
// runs yet) a later event loop and every dialog still wait for their answer.
TEST_F(MainWindowFixture, ExitClosesTheWindowAndEndsTheProgramThroughItsEventLoop)
{
    workspace().current().changed = true;
    platform.messages.answers.push_back(MsgResult::Cancel);
    window->command(commands::kExit)->trigger();
    EXPECT_TRUE(window->isVisible()) << "Cancel";

    // Yes, but the default name is taken by a folder: the save fails and the program stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("noname1.htm"));
    platform.messages.answers.push_back(MsgResult::Yes);
    window->command(commands::kExit)->trigger();
    EXPECT_TRUE(window->isVisible()) << "a failed save";
    ASSERT_EQ(platform.messages.calls.size(), 3);
    EXPECT_EQ(platform.messages.calls[2].caption, "Error");

    platform.messages.answers.push_back(MsgResult::No);
    window->command(commands::kExit)->trigger();
    EXPECT_FALSE(window->isVisible());
    QEventLoop later;
    QTimer::singleShot(0, &later, [&] { later.exit(7); });
    EXPECT_EQ(later.exec(), 7) << "an event loop after Exit runs until it is told to stop";
}
