/*
 * Tests the table maker, style sheet and rollover buttons commands through the main window. Each
 * test first sets the editor's text and caret. It then calls run, which triggers the command while
 * a ModalAnswer catches any modal dialog, records its caption, hands it to the test's work and
 * closes it if it is still open. Afterwards the test compares the text, the caret and the
 * history's last index (read through snapshots) with what the command should leave.
 */
#include "gui/mainwindowfixture.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

// The message both head-dependent commands give when they cannot go on, with CR LF between its
// sentences; it is compared verbatim with the text the fake platform recorded.
const QString kMissing = QStringLiteral("The </head> tag is missing.\r\n"
                                        "Please insert it before the <body> tag.\r\n"
                                        "I can't continue without the <head></head> nest.");

struct MarkupCommandFixture : MainWindowFixture {
    // The difference of this index before and after a command is the number of snapshots that
    // command recorded.
    int snapshots() const { return window->workspace().history().lastIndex(); }

    // Runs a command; whatever dialog it opens is handed to work (which may press a button)
    // and closed if still open. Returns the caption of the dialog, empty when none opened.
    QString run(CommandId command, std::function<void(QWidget*)> work = {})
    {
        QString caption;
        // A null widget is skipped, so the caption stays empty when the command opens no dialog,
        // and the missing-tag test relies on that.
        const support::ModalAnswer answer([&](QWidget* dialog) {
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            if (work)
                work(dialog);
            // A dialog that work did not dismiss is closed here without pressing its ready button,
            // which the cancelled style sheet test uses as its cancel.
            if (dialog->isVisible())
                dialog->close();
        });
        window->command(command)->trigger();
        // Lets anything the command queued after its dialog returned run before the caller checks
        // the text and caret.
        QCoreApplication::processEvents();
        return caption;
    }
    static void ready(QWidget* dialog)
    {
        // Tests that pass ready expect the dialog's text to be inserted.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("readyButton")),
                          Qt::LeftButton);
    }
};

} // namespace

TEST_F(MarkupCommandFixture, CommandsAreEnabledInTheMenuAndOnTheToolbar)
{
    // Each command is checked both as a menu action and as its toolbar button.
    for (CommandId id :
         {commands::kTableMaker, commands::kStyleSheet, commands::kRolloverButtons}) {
        EXPECT_TRUE(window->command(id)->isEnabled()) << id.name();
        EXPECT_TRUE(window->toolbarButton(id)->isEnabled()) << id.name();
    }
}

TEST_F(MarkupCommandFixture, TableMakerInsertsAtTheCaretAsOneSnapshot)
{
    editor()->setWholeText(QStringLiteral("ab"));
    // Offset 1 lies between "a" and "b", so an insertion at the caret leaves the text starting
    // with "a<table" and ending with "</table>b".
    editor()->setCaretPosition(1);
    const int before = snapshots();
    EXPECT_EQ(run(commands::kTableMaker, ready), QStringLiteral("Table maker"));
    EXPECT_TRUE(editor()->wholeText().startsWith(QStringLiteral("a<table border=\"0\"")));
    EXPECT_TRUE(editor()->wholeText().endsWith(QStringLiteral("</table>b")));
    EXPECT_EQ(snapshots(), before + 1);
}

TEST_F(MarkupCommandFixture, HeadCommandsWithoutTheTagSayItIsMissingAndMoveNothing)
{
    // An opening head tag but no closing one, so neither command finds where to put its block.
    editor()->setWholeText(QStringLiteral("<head><title>x</title><body>"));
    editor()->setCaretPosition(3);
    for (CommandId command : {commands::kStyleSheet, commands::kRolloverButtons}) {
        // Cleared for each command so that exactly one recorded message belongs to the command
        // just run.
        platform.messages.calls.clear();
        EXPECT_EQ(run(command), QString()) << command.name() << ": no dialog";
        ASSERT_EQ(platform.messages.calls.size(), 1) << command.name();
        const fakes::MessageCall& call = platform.messages.calls[0];
        EXPECT_EQ(call.text, kMissing);
        EXPECT_EQ(call.caption, QStringLiteral("Tag missing !"));
        EXPECT_EQ(call.icon, MsgIcon::Critical);
        EXPECT_EQ(call.buttons, MsgButtons::Ok);
        // Unlike a successful style sheet, the refusal leaves the caret where it was.
        EXPECT_EQ(editor()->caretPosition(), 3) << command.name();
    }
    EXPECT_EQ(editor()->wholeText(), QStringLiteral("<head><title>x</title><body>"));
}

TEST_F(MarkupCommandFixture, StyleSheetPutsItsBlockBeforeTheFirstClosingHeadTag)
{
    struct Case {
        const char* what;
        QString text;
        // Offset of the first closing head tag, matched in any letter case: "<HEAD>\r\n" is 8
        // characters, so it is 8; in the second case the later "</Head>" is ignored.
        int head;
    };
    const Case cases[] = {
        {"capitals", QStringLiteral("<HEAD>\r\n</HEAD>\r\n<BODY>"), 8},
        {"two tags", QStringLiteral("<head></head><head></Head>"), 6},
        {"at the start", QStringLiteral("</head><body>"), 0},
    };
    for (const Case& c : cases) {
        editor()->setWholeText(c.text);
        // The caret starts at the end, so a caretWhenOpen equal to head shows that the command
        // moved it to the tag before its dialog appeared.
        editor()->setCaretPosition(c.text.size());
        const int before = snapshots();
        int caretWhenOpen = -1;
        const QString caption = run(commands::kStyleSheet, [&](QWidget* dialog) {
            caretWhenOpen = editor()->caretPosition();
            ready(dialog);
        });
        EXPECT_EQ(caption, QStringLiteral("Cascading Style Sheets (standard styles)")) << c.what;
        EXPECT_EQ(caretWhenOpen, c.head) << c.what;
        const QString text = editor()->wholeText();
        // Text before the tag is kept, the block begins with CR LF at the tag, and the original
        // rest follows "</style>\r\n".
        EXPECT_EQ(text.left(c.head), c.text.left(c.head)) << c.what;
        EXPECT_TRUE(text.mid(c.head).startsWith(QStringLiteral("\r\n<style type=\"text/css\">")))
            << c.what;
        EXPECT_TRUE(text.endsWith(QStringLiteral("</style>\r\n") + c.text.mid(c.head))) << c.what;
        EXPECT_EQ(snapshots(), before + 1) << c.what;
    }
}

TEST_F(MarkupCommandFixture, StyleSheetCancelledLeavesTheCaretBeforeTheTag)
{
    editor()->setWholeText(QStringLiteral("<head></head>"));
    editor()->setCaretPosition(0);
    const int before = snapshots();
    run(commands::kStyleSheet);
    EXPECT_EQ(editor()->wholeText(), QStringLiteral("<head></head>"));
    // Offset 6 is the start of "</head>": the caret stays at the tag even though nothing is
    // inserted and no snapshot is recorded.
    EXPECT_EQ(editor()->caretPosition(), 6);
    EXPECT_EQ(snapshots(), before);
}

TEST_F(MarkupCommandFixture, RolloverOpensWithoutMovingTheCaretAndInsertsAsOneSnapshot)
{
    editor()->setWholeText(QStringLiteral("<head></head><body></body>"));
    // 6 + 7 + 6 = 19, just after "<body>", between the body tags.
    editor()->setCaretPosition(19);
    const int before = snapshots();
    int caretWhenOpen = -1;
    const QString caption = run(commands::kRolloverButtons, [&](QWidget* dialog) {
        caretWhenOpen = editor()->caretPosition();
        ready(dialog);
    });
    EXPECT_EQ(caption, QStringLiteral("Rollover buttons"));
    EXPECT_EQ(caretWhenOpen, 19);
    const QString text = editor()->wholeText();
    // One rollover insertion writes in two places, a script block before "</head>" and a span at
    // the caret, yet records a single snapshot.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<head>\r\n<script language=\"JavaScript\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("</script>\r\n</head><body><span onMouseOver=")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("</span>\r\n</body>")));
    EXPECT_EQ(snapshots(), before + 1);
}
