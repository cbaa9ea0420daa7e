// The habits of other editors the program offers: their keys (an option), Select all, the
// document tabs, dialogs that start where the page is (an option), and the navigator's width.

#include "app/childwindowlayout.h"
#include "app/clipboardcommands.h"
#include "app/commandtable.h"
#include "app/documenttabs.h"
#include "app/viewcommands.h"
#include "editor/navigatorwindow.h"
#include "fakes/filebytes.h"
#include "mainwindowfixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>

using namespace pagewick;
using fakes::writeBytes;

namespace {

struct HabitsTest : MainWindowFixture {
    // The names of the commands run since the last call.
    QStringList ran;

    void beforeStart() override
    {
        for (QAction* action : window->findChildren<QAction*>()) {
            const QString name = action->objectName();
            if (!name.isEmpty())
                QObject::connect(action, &QAction::triggered, window.get(),
                                 [this, name] { ran << name; });
        }
    }
    void setOption(Option option, bool on) { window->view().setOptionValue(option, on ? 1 : 0); }
    QStringList takeRan() { return std::exchange(ran, {}); }
    DocumentTabs* tabs() const { return window->documentTabs(); }
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < tabs()->count(); ++i)
            texts << tabs()->tabText(i);
        return texts;
    }
    QString currentTab() const { return tabs()->tabText(tabs()->currentIndex()); }
};

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* withoutOption; // the command the key runs with the option off, "" for none
    const char* withOption;    // and with it on
};

} // namespace

// Every key of either set, pressed in the editor of the real window, runs the command the set
// in force gives it, and the menus show the keys in force.
TEST_F(HabitsTest, EachKeyRunsTheCommandOfTheKeysInForce)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const KeyCase cases[] = {
        {Qt::Key_X, ctrl, "exit", "cut"},
        {Qt::Key_C, ctrl, "", "copy"},
        {Qt::Key_V, ctrl, "", "paste"},
        {Qt::Key_A, ctrl, "saveAs", "selectAll"},
        {Qt::Key_S, ctrlShift, "", "saveAs"},
        {Qt::Key_Q, ctrl, "", "exit"},
        {Qt::Key_W, ctrl, "", "closeFile"},
        {Qt::Key_Tab, ctrl, "", "nextFile"},
        {Qt::Key_Backtab, ctrlShift, "", "previousFile"},
        {Qt::Key_Z, ctrlShift, "", "redo"},
        // The keys no other editor claims stay as they are.
        {Qt::Key_R, ctrl, "redo", "redo"},
        {Qt::Key_Y, ctrl, "redo", "redo"},
        {Qt::Key_U, ctrl, "undo", "undo"},
        {Qt::Key_Z, ctrl, "undo", "undo"},
        {Qt::Key_S, ctrl, "save", "save"},
        {Qt::Key_O, ctrl, "open", "open"},
        {Qt::Key_E, ctrl, "selectElement", "selectElement"},
    };
    // Nothing is changed, so neither Exit nor Close file asks anything; the dialogs cancel.
    for (const bool on : {false, true}) {
        setOption(Option::OtherEditorsKeys, on);
        for (const KeyCase& c : cases) {
            const QString expected = QString::fromLatin1(on ? c.withOption : c.withoutOption);
            SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString()
                         + (on ? " with the keys of other editors" : " with the program's keys"));
            if (!window->isVisible()) { // Exit closed it
                window->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            }
            editor()->setFocus();
            takeRan();
            QTest::keyClick(editor(), c.key, c.modifiers);
            EXPECT_EQ(takeRan(), expected.isEmpty() ? QStringList() : QStringList{expected});
        }
        const auto shown = [this](CommandId id) { return window->command(id)->shortcut(); };
        EXPECT_EQ(shown(commands::kCut), QKeySequence(on ? "Ctrl+X" : ""));
        EXPECT_EQ(shown(commands::kExit), QKeySequence(on ? "Ctrl+Q" : "Ctrl+X"));
        EXPECT_EQ(shown(commands::kSaveAs), QKeySequence(on ? "Ctrl+Shift+S" : "Ctrl+A"));
        EXPECT_EQ(shown(commands::kSelectAll), QKeySequence(on ? "Ctrl+A" : ""));
        EXPECT_EQ(shown(commands::kRedo), QKeySequence(on ? "Ctrl+Shift+Z" : "Ctrl+R"));
        EXPECT_EQ(shown(commands::kUndo), QKeySequence("Ctrl+U"));
    }
}

// The new keys do what the menu entries do: Copy and Cut still feed the clipboard bank,
// Select all takes the whole text, Ctrl+Tab goes on to the next document.
TEST_F(HabitsTest, TheKeysOfOtherEditorsDoWhatTheirCommandsDo)
{
    setOption(Option::OtherEditorsKeys, true);
    editor()->setWholeText("one two");
    QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor()->selectedExactText(), "one two");
    QTest::keyClick(editor(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(platform.clipboard.text(), "one two");
    EXPECT_EQ(window->clipboard().bank().copiedCount(), 1);
    editor()->selectRange(0, 4);
    QTest::keyClick(editor(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor()->wholeText(), "two");
    EXPECT_EQ(window->clipboard().bank().copiedCount(), 2);
    EXPECT_EQ(window->clipboard().bank().entry(2), "one ");
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor()->wholeText(), "one two");
    EXPECT_TRUE(window->isVisible()); // Ctrl+X cut and did not exit

    workspace().newDocument();
    ASSERT_EQ(workspace().currentNumber(), 2);
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(workspace().currentNumber(), 1);
    EXPECT_EQ(editor()->wholeText(), "one two");
    QTest::keyClick(editor(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(workspace().currentNumber(), 2);

    // In the find bar's box the editing keys work on the box's text, not the page's.
    window->command(commands::kFind)->trigger();
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    box->setText("needle");
    box->deselect();
    const QString page = editor()->wholeText();
    takeRan();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), "needle");
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "");
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), "needle");
    EXPECT_EQ(takeRan(), QStringList());
    EXPECT_EQ(editor()->wholeText(), page);
    EXPECT_EQ(window->clipboard().bank().copiedCount(), 2);
}

// The tabs follow the workspace: one per open document in slot order, the one shown current,
// a changed document marked, whatever command moved them.
TEST_F(HabitsTest, TabsFollowTheDocumentsAndTheirChangedMarks)
{
    ASSERT_TRUE(tabs()->isVisible()); // on from the first start
    const QString page = dir.filePath("page.htm");
    writeBytes(page, "<p>saved</p>");
    EXPECT_EQ(tabTexts(), (QStringList{"noname1.htm"}));

    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList tabs;
        const char* current;
    };
    const Step steps[] = {
        {"New",
         [&] { window->command(commands::kNewDocument)->trigger(); },
         {"noname1.htm", "noname2.htm"},
         "noname2.htm"},
        {"Open",
         [&] {
             platform.files.answers.push_back(page);
             window->command(commands::kOpen)->trigger();
         },
         {"noname1.htm", "noname2.htm", "page.htm"},
         "page.htm"},
        {"Previous",
         [&] { window->editorWindow()->previousButton->click(); },
         {"noname1.htm", "noname2.htm", "page.htm"},
         "noname2.htm"},
        {"typing",
         [&] { QTest::keyClicks(editor(), "x"); },
         {"noname1.htm", "* noname2.htm", "page.htm"},
         "* noname2.htm"},
        {"Next",
         [&] { window->editorWindow()->nextButton->click(); },
         {"noname1.htm", "* noname2.htm", "page.htm"},
         "page.htm"},
        {"typing again",
         [&] { QTest::keyClicks(editor(), "y"); },
         {"noname1.htm", "* noname2.htm", "* page.htm"},
         "* page.htm"},
        {"Save",
         [&] { window->command(commands::kSave)->trigger(); },
         {"noname1.htm", "* noname2.htm", "page.htm"},
         "page.htm"},
        // Undo back to the saved text is an edit like any other: the document is changed again.
        {"Undo",
         [&] { window->command(commands::kUndo)->trigger(); },
         {"noname1.htm", "* noname2.htm", "* page.htm"},
         "* page.htm"},
        {"Save again",
         [&] { window->command(commands::kSave)->trigger(); },
         {"noname1.htm", "* noname2.htm", "page.htm"},
         "page.htm"},
        {"Close, nothing to ask",
         [&] { window->editorWindow()->closeButton->click(); },
         {"noname1.htm", "* noname2.htm"},
         "noname1.htm"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(tabTexts(), step.tabs) << step.what;
        EXPECT_EQ(currentTab(), step.current) << step.what;
        EXPECT_EQ(tabs()->slotOf(tabs()->currentIndex()), workspace().currentNumber()) << step.what;
    }
    EXPECT_EQ(editor()->wholeText(), workspace().slot(1).text);
}

// A click on a tab shows its document as Previous and Next do: the text shown is kept and
// the history restarts. The close button and a middle click are Close file, with its question.
TEST_F(HabitsTest, ClickingATabShowsItsDocumentAndClosingOneAsksAsCloseFileDoes)
{
    workspace().newDocument();
    workspace().newDocument();
    QTest::keyClicks(editor(), "three");
    const QString third = editor()->wholeText();
    const auto tabCentre = [this](int index) { return tabs()->tabRect(index).center(); };

    QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabCentre(0));
    EXPECT_EQ(workspace().currentNumber(), 1);
    EXPECT_EQ(workspace().slot(3).text, third); // kept when it was left
    EXPECT_EQ(workspace().history().lastIndex(), 0);
    EXPECT_FALSE(undoButton());

    // The close button of a changed document that is not shown: it is shown, still marked
    // changed, and asked about; No closes it without saving.
    ASSERT_EQ(tabTexts(), (QStringList{"noname1.htm", "noname2.htm", "* noname3.htm"}));
    platform.messages.answers.push_back(MsgResult::No);
    auto* closeThird = qobject_cast<QAbstractButton*>(tabs()->tabButton(2, QTabBar::RightSide));
    ASSERT_NE(closeThird, nullptr);
    closeThird->click();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Close");
    EXPECT_FALSE(workspace().slot(3).inUse);
    EXPECT_EQ(tabTexts(), (QStringList{"noname1.htm", "noname2.htm"}));

    // A middle click on a changed document, and Yes whose Save As is cancelled: it stays.
    workspace().showDocument(2);
    QTest::keyClicks(editor(), "two");
    workspace().showDocument(1);
    platform.messages.answers.push_back(MsgResult::Yes);
    QTest::mouseClick(tabs(), Qt::MiddleButton, {}, tabCentre(1));
    ASSERT_EQ(platform.messages.calls.size(), 2);
    EXPECT_EQ(platform.files.calls.size(), 1);
    EXPECT_TRUE(workspace().slot(2).inUse);
    EXPECT_EQ(tabTexts(), (QStringList{"noname1.htm", "* noname2.htm"}));
    EXPECT_EQ(currentTab(), "* noname2.htm");

    // Switched off, the tabs go and the edit control takes their place.
    const int editorTop = window->editorWindow()->editorSplitter->y();
    setOption(Option::DocumentTabs, false);
    EXPECT_FALSE(tabs()->isVisible());
    EXPECT_LT(window->editorWindow()->editorSplitter->y(), editorTop);
}

// With the option, Open and Save As start in the folder of the page shown, else in the
// folder last chosen, and Save As offers the page's name; without it they start in the
// program's folder and offer nothing.
TEST_F(HabitsTest, DialogsStartWhereThePageIsWithTheOption)
{
    const QString site = dir.filePath("site");
    const QString other = dir.filePath("other");
    ASSERT_TRUE(QDir().mkpath(site));
    ASSERT_TRUE(QDir().mkpath(other));
    writeBytes(site + "/index.htm", "<p>index</p>");
    writeBytes(other + "/about.htm", "<p>about</p>");

    struct Case {
        const char* what;
        bool option;
        std::function<void()> before;
        CommandId command;
        QString startFolder;
        QString offeredName;
    };
    const Case cases[] = {
        {"Open without the option", false, [] {}, commands::kOpen, dir.path(), ""},
        {"Save As without the option", false, [] {}, commands::kSaveAs, dir.path(), ""},
        {"Open from a new page", true, [] {}, commands::kOpen, dir.path(), ""},
        {"Save As of a new page", true, [] {}, commands::kSaveAs, dir.path(), "noname1.htm"},
        {"Open from a page of the site", true,
         [&] {
             platform.files.answers.push_back(site + "/index.htm");
             window->command(commands::kOpen)->trigger();
         },
         commands::kOpen, site, ""},
        {"Save As of that page", true, [] {}, commands::kSaveAs, site, "index.htm"},
        {"Open from a new page after a file chosen elsewhere", true,
         [&] {
             platform.files.answers.push_back(other + "/about.htm");
             window->command(commands::kOpen)->trigger();
             window->command(commands::kNewDocument)->trigger();
         },
         commands::kOpen, other, ""},
        {"Save As of a new page after a file chosen elsewhere", true, [] {}, commands::kSaveAs,
         other, "noname4.htm"},
        {"Open without the option again", false, [] {}, commands::kOpen, dir.path(), ""},
    };
    for (const Case& c : cases) {
        setOption(Option::DialogsStartAtPage, c.option);
        c.before();
        platform.files.calls.clear();
        window->command(c.command)->trigger(); // cancelled
        ASSERT_EQ(platform.files.calls.size(), 1) << c.what;
        EXPECT_EQ(platform.files.calls[0].startFolder, c.startFolder) << c.what;
        EXPECT_EQ(platform.files.calls[0].offeredName, c.offeredName) << c.what;
    }
}

// Dragging the gap between the navigator and the editor window sizes both; the width stays
// when the navigator is hidden and shown again, and neither window is dragged away.
TEST_F(HabitsTest, TheNavigatorsWidthIsDraggedAndKept)
{
    const ChildWindowLayout& layout = window->childWindows();
    QWidget* handle = layout.widthHandle();
    ASSERT_TRUE(handle->isVisible());
    auto* navigator = window->findChild<QMdiSubWindow*>("navigatorSubWindow");
    auto* editorFrame = window->findChild<QMdiSubWindow*>("editorSubWindow");
    const int inner = layout.mdiArea()->viewport()->width();
    const auto drag = [&](int by) {
        // The pointer ends where it was let go, wherever the strip has moved to under it.
        const QPoint from = handle->rect().center();
        const QPoint to = handle->mapToGlobal(from + QPoint(by, 0));
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + QPoint(by, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(to));
    };
    const int before = navigator->width();
    EXPECT_EQ(before, inner / 4);
    drag(80);
    EXPECT_EQ(navigator->width(), before + 80);
    EXPECT_EQ(editorFrame->x(), handle->geometry().right() + 1);
    EXPECT_EQ(editorFrame->geometry().right(), inner - 1);

    window->command(commands::kNavigator)->trigger();
    EXPECT_FALSE(handle->isVisible());
    window->command(commands::kNavigator)->trigger();
    EXPECT_EQ(navigator->width(), before + 80);
    EXPECT_TRUE(handle->isVisible());

    drag(inner); // past the right edge: the editor window keeps some room
    EXPECT_LT(navigator->width(), inner - 40);
    EXPECT_GT(editorFrame->width(), 40);
    drag(-inner); // past the left edge: the navigator keeps some room
    EXPECT_GT(navigator->width(), 40);
}
