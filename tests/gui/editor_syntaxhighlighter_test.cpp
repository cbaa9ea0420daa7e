#include "editor/editorwindow.h"
#include "editor/exacttextedit.h"
#include "editor/syntaxhighlighter.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace pagewick;

namespace {

// The colour the highlighter gives the character at column of line, or none.
std::optional<QColor> syntaxColourAt(const ExactTextEdit& edit, int line, int column)
{
    const QTextBlock block = edit.document()->findBlockByNumber(line);
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (column >= r.start && column < r.start + r.length)
            return r.format.foreground().color();
    return std::nullopt;
}

// The colour a character was given by the insert that wrote it.
QColor ownColourAt(const ExactTextEdit& edit, int offset)
{
    QTextCursor c(edit.document());
    c.setPosition(offset + 1);
    return c.charFormat().foreground().color();
}

const QColor kCommentColour(128, 128, 128);
const QColor kTagColour(26, 26, 166);

bool caughtUp(const SyntaxHighlighter& highlighter)
{
    return QTest::qWaitFor([&] { return !highlighter.catchingUp(); }, 20000);
}

} // namespace

// The colours are the layout's, over the characters' own, and changing them is no change of the
// text: the editor's change handling hears nothing, and the lines keep their endings.
TEST(SyntaxHighlighterTest, ColoursComeAndGoWithoutTouchingTheText)
{
    EditorWindow window;
    ExactTextEdit& edit = *window.editor;
    const QString text = "<p>\r\nplain\n<b>\rx";
    edit.setWholeText(text);
    edit.setCaretPosition(int(text.size()));
    window.insertSnippet("<br>", QColor(40, 40, 254));
    const QString written = edit.wholeText();
    QSignalSpy changes(&edit, &QPlainTextEdit::textChanged);

    auto highlighter = std::make_unique<SyntaxHighlighter>(edit.document());
    ASSERT_TRUE(caughtUp(*highlighter));
    EXPECT_EQ(syntaxColourAt(edit, 0, 0), kTagColour);
    EXPECT_EQ(syntaxColourAt(edit, 1, 0), std::nullopt) << "plain text keeps its own colour";
    EXPECT_EQ(ownColourAt(edit, int(written.size()) - 2), QColor(40, 40, 254));

    highlighter.reset();
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        EXPECT_TRUE(b.layout()->formats().isEmpty()) << "line " << b.blockNumber();
    EXPECT_EQ(ownColourAt(edit, int(written.size()) - 2), QColor(40, 40, 254));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(edit.wholeText(), written);
    EXPECT_EQ(edit.textFromBlocks(), written);
}

// A keystroke colours its own line at once; when it opens or closes a comment, the lines after
// it follow soon after, a slice at a time, never in the keystroke itself.
TEST(SyntaxHighlighterTest, AnOpenedCommentReachesTheLastLineAfterTheKeystroke)
{
    ExactTextEdit edit;
    edit.show();
    QString text;
    for (int i = 0; i < 4000; ++i)
        text += (i % 2 ? "<p>line</p>\r\n" : "<b>line</b>\n");
    text += "<i>last</i>";
    edit.setWholeText(text);
    SyntaxHighlighter highlighter(edit.document());
    ASSERT_TRUE(caughtUp(highlighter));
    const int last = edit.document()->blockCount() - 1;
    ASSERT_EQ(syntaxColourAt(edit, last, 0), kTagColour);

    edit.setCaretPosition(0);
    QTest::keyClicks(&edit, "x");
    EXPECT_FALSE(highlighter.catchingUp()) << "a letter changes no line's state";

    QTest::keyClicks(&edit, "<!--");
    EXPECT_EQ(syntaxColourAt(edit, 0, 1), kCommentColour);
    EXPECT_TRUE(highlighter.catchingUp());
    EXPECT_EQ(syntaxColourAt(edit, last, 0), kTagColour) << "not yet: the keystroke is over";
    ASSERT_TRUE(caughtUp(highlighter));
    EXPECT_EQ(syntaxColourAt(edit, last, 0), kCommentColour);

    // Closed again on a new line after the second: everything after is markup once more.
    const int secondLineEnd = int(text.indexOf("\r\n"));
    edit.setCaretPosition(secondLineEnd + 5);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, "-->");
    ASSERT_TRUE(caughtUp(highlighter));
    EXPECT_EQ(syntaxColourAt(edit, last, 0), kTagColour);
    EXPECT_EQ(syntaxColourAt(edit, 1, 0), kCommentColour);
    EXPECT_EQ(syntaxColourAt(edit, 3, 0), kTagColour);
    QString expected = text;
    expected.insert(secondLineEnd, "\r\n-->"); // Enter types CR LF in a mixed document
    expected.insert(0, "x<!--");
    EXPECT_EQ(edit.wholeText(), expected);
    EXPECT_EQ(edit.textFromBlocks(), expected);
}

// A whole text put in at once (a document shown, an Undo) is shown at once and coloured just
// after, from the top, while keys can be typed.
TEST(SyntaxHighlighterTest, AWholeNewTextIsColouredAfterItIsShown)
{
    ExactTextEdit edit;
    edit.show();
    SyntaxHighlighter highlighter(edit.document());
    ASSERT_TRUE(caughtUp(highlighter));
    QString text;
    while (text.size() <= 2 * SyntaxHighlighter::kLargeChange) // line ends count once there
        text += "<p>a line</p>\r\n<!-- a\r\ncomment -->\r\n";
    edit.setWholeText(text);
    EXPECT_TRUE(highlighter.catchingUp());
    EXPECT_EQ(syntaxColourAt(edit, 0, 0), std::nullopt) << "not yet";
    edit.setCaretPosition(0);
    QTest::keyClicks(&edit, "<b>");
    EXPECT_EQ(syntaxColourAt(edit, 0, 0), kTagColour) << "the line typed on is coloured at once";
    ASSERT_TRUE(caughtUp(highlighter));
    const int last = edit.document()->blockCount() - 2;
    EXPECT_EQ(syntaxColourAt(edit, last, 0), kCommentColour);
    EXPECT_EQ(syntaxColourAt(edit, last - 2, 0), kTagColour);
    EXPECT_EQ(edit.wholeText(), "<b>" + text);
}

namespace {

// The rectangles the edit control's screen is drawn in.
class PaintedRects : public QObject {
public:
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

// A key typed with colours on colours its line and draws that line alone, as it does without
// colours: drawing the whole screen at every key made typing ten times slower.
TEST(SyntaxHighlighterTest, AKeyColoursAndDrawsItsOwnLineOnly)
{
    ExactTextEdit edit;
    edit.resize(600, 400);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QString text;
    for (int i = 0; i < 200; ++i)
        text += "<p class=\"row\">line of text</p>\r\n";
    edit.setWholeText(text);
    SyntaxHighlighter highlighter(edit.document());
    ASSERT_TRUE(caughtUp(highlighter));
    const int line = 5;
    edit.setCaretPosition(int(text.indexOf("line", line * 33)));
    QCoreApplication::processEvents();

    PaintedRects painted;
    edit.viewport()->installEventFilter(&painted);
    QTest::keyClicks(&edit, "<b ");
    QCoreApplication::processEvents();
    EXPECT_EQ(syntaxColourAt(edit, line, 15), kTagColour) << "the new tag is coloured at once";
    const int lineHeight = edit.fontMetrics().height();
    EXPECT_FALSE(painted.region.isEmpty());
    EXPECT_LE(painted.region.boundingRect().height(), 3 * lineHeight)
        << "drawn: " << painted.region.boundingRect().height() << " pixels";
}
