#include "app/quillet1.h"
#include "editor/vizualizare.h"
#include "fakes/fakeservices.h"
#include "workspace/newpage.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

struct MainWindowFixture : ::testing::Test {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    std::unique_ptr<Quillet1> window;

    void SetUp() override
    {
        window = std::make_unique<Quillet1>(platform.services());
        window->Start();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        editor()->setFocus();
    }
    void TearDown() override
    {
        // Nothing changed is left behind, so closing asks nothing.
        for (int s = 1; s <= window->workspace().docCount(); ++s)
            window->workspace().slot(s).setSchimbat(false);
        window.reset();
    }
    ExactTextEdit* editor() const { return window->editorWindow()->editor; }
    bool UndoButton() const { return window->toolbarButton("inapoi")->isEnabled(); }
    bool RedoButton() const { return window->toolbarButton("inainte")->isEnabled(); }
};

} // namespace

TEST_F(MainWindowFixture, MenusFollowTheCommandTable)
{
    EXPECT_EQ(window->windowTitle(), "Pagewick");
    QStringList menuCaptions;
    for (QAction* a : window->menuBar()->actions())
        menuCaptions << a->text();
    EXPECT_EQ(menuCaptions, (QStringList{"&File", "&Edit", "&Tools", "&Html", "Hel&p"}));

    struct Entry {
        const char* control;
        const char* caption;
        const char* shortcut;
    } entries[] = {
        {"mnunou", "&New", "Ctrl+N"},          {"mnudeschide", "&Open", "Ctrl+O"},
        {"mnusalveaza", "&Save", "Ctrl+S"},    {"mnusalveazaca", "Save&As", "Ctrl+A"},
        {"mnuiesire", "E&xit", "Ctrl+X"},      {"mnuinapoi", "Undo", "Ctrl+U"},
        {"mnuinainte", "Redo", "Ctrl+R"},      {"mnucopy", "Copy", ""},
        {"mnucut", "Cut", ""},                 {"mnupaste", "Paste", ""},
        {"mnubanca", "Clipboard bank", ""},    {"mnunav", "Navigator", "F2"},
        {"mnuprev", "Browser Preview", "F3"},  {"mnuvalidator", "Validate", "F4"},
        {"mnuTtoH", "Text to Html", "F6"},     {"mnuLitSpec", "Special Characters", ""},
        {"mnucomentariu", "Comment", ""},      {"mnubr", "Line break", ""},
        {"mnunbsp", "No breaking space", ""},  {"mnuhr", "Horizontal rule", ""},
        {"mnuanchor", "Anchor", ""},           {"mnuimagine", "Image", ""},
        {"mnuparagraf", "Paragraph", ""},      {"mnutabelx", "Table maker", ""},
        {"mnucss", "Cascading Style Sheets", ""}, {"mnujavascript", "JavaScript(rollover)", ""},
        {"mnumacromedia", "Macromedia movies", ""}, {"mnuavimovie", "AVI", ""},
        {"mnucontroale", "ActiveX", ""},       {"mnushoporvandel", "Shop Orvandel", ""},
        {"mnuhomepage", "Pagewick Home Page", ""}, {"mnuupdate", "Check for Update Version", ""},
        {"mnuajutor", "Online Help", "F1"},    {"mnudespre", "A&bout", ""},
    };
    for (const Entry& e : entries) {
        QAction* a = window->command(e.control);
        ASSERT_NE(a, nullptr) << e.control;
        EXPECT_EQ(a->text(), e.caption) << e.control;
        EXPECT_EQ(a->shortcut(), QKeySequence(e.shortcut)) << e.control;
    }
    EXPECT_TRUE(window->command("mnunav")->isChecked());
    auto* clipboardMenu = window->findChild<QMenu*>("mnuclipboard");
    ASSERT_NE(clipboardMenu, nullptr);
    EXPECT_EQ(clipboardMenu->title(), "Clipboard");
    EXPECT_EQ(clipboardMenu->actions().size(), 5); // copy, cut, paste, separator, bank
    EXPECT_TRUE(clipboardMenu->actions()[3]->isSeparator());
}

TEST_F(MainWindowFixture, ToolbarsCarryTheirKeysTooltipsAndIconsInOrder)
{
    const QList<QPair<QString, QString>> upper = {
        {"nou", "New"}, {"deschide", "Open"}, {"salveaza", "Save"}, {"salveazaca", "Save As"},
        {"inapoi", "Undo"}, {"inainte", "Redo"}, {"prev", "Browser preview"},
        {"nav", "Show/Hide  Navigator"}, {"anchor", "Anchor"}, {"imagine", "Image"},
        {"hr", "Horizontal rule"}, {"nbsp", "No breaking space"}, {"br", "Line break"},
        {"css", "Cascading Style Sheets"}, {"javascript", "Rollover buttons"},
        {"comentariu", "Comment"}, {"tabelx", "Table maker"}, {"paragraf", "Paragraph"},
        {"macromedia", "Macromedia movie"}, {"avimovie", "AVI"}, {"controale", "ActiveX"},
        {"validator", "Validate this document."}, {"TtoH", "Text To Html converter."},
        {"LitSpec", "Special characters"}};
    const QList<QPair<QString, QString>> lower = {
        {"copyb", "Copy"}, {"cutb", "Cut"}, {"pasteb", "Paste"}, {"banca", "Clipboard bank"}};
    const auto check = [](QToolBar* bar, const QList<QPair<QString, QString>>& expected) {
        ASSERT_NE(bar, nullptr);
        const QList<QToolButton*> buttons =
            bar->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
        QList<QPair<QString, QString>> seen;
        for (QToolButton* b : buttons) {
            if (b->objectName().startsWith("qt_"))
                continue; // the toolbar's own extension button
            seen.append({b->objectName(), b->toolTip()});
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        }
        EXPECT_EQ(seen, expected);
    };
    check(window->findChild<QToolBar*>("Toolbar1"), upper);
    check(window->findChild<QToolBar*>("Toolbar2"), lower);
}

TEST_F(MainWindowFixture, UndoAndRedoButtonsStartDisabledAndAKeyReleaseEnablesThem)
{
    EXPECT_FALSE(UndoButton());
    EXPECT_FALSE(RedoButton());
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_TRUE(UndoButton());
    EXPECT_TRUE(RedoButton());
    EXPECT_TRUE(window->workspace().current().schimbat());
    EXPECT_EQ(window->workspace().history().undoCount(), 1);
    EXPECT_EQ(window->workspace().history().entry(1), NewPageTemplate());
    // Any switch disables both and leaves one snapshot.
    window->ToolbarClick("nou");
    EXPECT_FALSE(UndoButton());
    EXPECT_FALSE(RedoButton());
    EXPECT_EQ(window->workspace().history().undoCount(), 0);
    EXPECT_EQ(window->editorWindow()->Label1->text(), "noname2.htm");
    QTest::mouseClick(window->editorWindow()->Command2, Qt::LeftButton);
    EXPECT_EQ(window->editorWindow()->Label1->text(), "noname1.htm");
    EXPECT_FALSE(UndoButton());
}

TEST_F(MainWindowFixture, ShortcutsWinOverTheEditControlsOwnKeys)
{
    editor()->setWholeText("abc");
    editor()->selectRange(0, 1);
    window->workspace().current().setSchimbat(true);
    platform.messages.answers.push_back(MsgResult::Cancel);
    QTest::keyClick(editor(), Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Exit");
    EXPECT_EQ(editor()->wholeText(), "abc"); // nothing was cut
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(platform.files.calls.size(), 1);
    EXPECT_EQ(platform.files.calls[0].kind, FileDialogKind::Save);
    EXPECT_EQ(editor()->selectedExactText(), "a"); // nothing selected all
    // Ctrl+U from the editor undoes, and its own key releases record the restored text.
    QTest::keyClicks(editor(), "z");
    const int before = window->workspace().history().undoCount();
    QTest::keyClick(editor(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(window->workspace().history().undoCount(), before + 2);
}

TEST_F(MainWindowFixture, LineBreakAndNoBreakingSpaceInsertInTheTagColourAndRecord)
{
    editor()->setWholeText("abc");
    editor()->setCaretPosition(0);
    window->command("mnubr")->trigger();
    EXPECT_EQ(editor()->wholeText(), "<br>abc");
    EXPECT_EQ(editor()->caretPosition(), 4);
    editor()->selectRange(5, 6);
    window->ToolbarClick("nbsp");
    EXPECT_EQ(editor()->wholeText(), "<br>a&nbsp;c");
    EXPECT_EQ(window->workspace().history().entry(window->workspace().history().undoCount()),
              "<br>a&nbsp;c");
    QTextCursor c(editor()->document());
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(40, 40, 254));
    window->ToolbarClick("NBSP"); // keys are compared exactly
    window->ToolbarClick("nosuchkey");
    EXPECT_EQ(editor()->wholeText(), "<br>a&nbsp;c");
}

TEST_F(MainWindowFixture, NavigatorTwiceBringsBackTheStartUpLayout)
{
    QMdiSubWindow* editorWindow = qobject_cast<QMdiSubWindow*>(window->editorWindow()->parentWidget());
    ASSERT_NE(editorWindow, nullptr);
    const QRect start = editorWindow->geometry();
    const QSize inner = window->mdiArea()->viewport()->size();
    EXPECT_EQ(window->navigatorWindow()->parentWidget()->width(), inner.width() / 4);
    EXPECT_GT(start.left(), inner.width() / 4);
    window->ToolbarClick("nav");
    EXPECT_FALSE(window->navigatorShown());
    EXPECT_FALSE(window->command("mnunav")->isChecked());
    EXPECT_FALSE(window->navigatorWindow()->isVisible());
    EXPECT_LT(editorWindow->geometry().left(), start.left());
    window->command("mnunav")->trigger();
    EXPECT_TRUE(window->navigatorShown());
    EXPECT_TRUE(window->command("mnunav")->isChecked());
    EXPECT_EQ(editorWindow->geometry(), start);
}

TEST_F(MainWindowFixture, HelpPagesOpenThroughTheShellUnderTheMakersSite)
{
    for (const char* c : {"mnushoporvandel", "mnuhomepage", "mnuupdate", "mnuajutor"})
        window->command(c)->trigger();
    EXPECT_EQ(platform.shell.urls,
              (QStringList{"https://www.orvandel.example/shop_en.html",
                           "https://www.orvandel.example",
                           "https://www.orvandel.example/software_en.html",
                           "https://www.orvandel.example/contact_en.html"}));
}

TEST_F(MainWindowFixture, ValidateRefusesTwentyCharactersAndOpensAtTwentyOne)
{
    editor()->setWholeText(QString(20, 'x'));
    window->command("mnuvalidator")->trigger();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].text, "Your document is too small for a HTML file...");
    EXPECT_EQ(platform.messages.calls[0].caption, "Warning !");
    EXPECT_EQ(platform.messages.calls[0].icon, MsgIcon::Exclamation);
    editor()->setWholeText(QString(21, 'x'));
    bool opened = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        opened = dialog && dialog->windowTitle() == "Quillet Validator";
        if (dialog)
            dialog->close();
    });
    window->command("mnuvalidator")->trigger();
    EXPECT_TRUE(opened);
    EXPECT_EQ(platform.messages.calls.size(), 1);
}

TEST_F(MainWindowFixture, CopyCutAndPasteGoThroughTheClipboardAndTheBank)
{
    editor()->setWholeText("one\r\ntwo");
    editor()->selectRange(0, 5);
    window->ToolbarClick("copyb");
    EXPECT_EQ(platform.clipboard.m_text, "one\r\n");
    editor()->selectRange(5, 8);
    const int snapshots = window->workspace().history().undoCount();
    window->command("mnucut")->trigger();
    EXPECT_EQ(editor()->wholeText(), "one\r\n");
    editor()->setCaretPosition(0);
    window->ToolbarClick("pasteb");
    EXPECT_EQ(editor()->wholeText(), "twoone\r\n");
    EXPECT_EQ(window->workspace().history().undoCount(), snapshots); // no snapshot recorded
    EXPECT_EQ(window->clipboardBank().clipCount(), 2);
    EXPECT_EQ(window->clipboardBank().entry(1), "one\r\n");
    EXPECT_EQ(window->clipboardBank().entry(2), "two");
}
