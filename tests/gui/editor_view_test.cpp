// The editing view around a real edit control: line numbers over mixed line ends and long
// lines shown in pieces, the marks of matching tags and brackets at places of the caret, white
// space, zoom and the element path.

#include "editor/caretmarks.h"
#include "editor/editorview.h"
#include "editor/elementpathlabel.h"
#include "editor/exacttextedit.h"
#include "editor/linenumbergutter.h"
#include "editor/selectionlayers.h"
#include "editor/whitespacemarks.h"

#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

using namespace pagewick;

namespace {

struct ViewFixture : ::testing::Test {
    ExactTextEdit edit;
    EditorView* view = nullptr;

    void SetUp() override
    {
        view = new EditorView(&edit);
        edit.resize(900, 700);
        edit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    }
    QList<qsizetype> linesShown() const
    {
        QList<qsizetype> lines;
        for (const auto& n : view->gutter()->numbersIn(view->gutter()->rect()))
            lines << n.line;
        return lines;
    }
};

} // namespace

// CR LF, LF and a lone CR each end one line; a line of 5,000 characters shown in three pieces
// has one number, and the line after it the next.
TEST_F(ViewFixture, GutterNumbersLinesNotPieces)
{
    const QString longLine(5000, QLatin1Char('x'));
    edit.setWholeText(QStringLiteral("a\r\nb\nc\rd\r\n") + longLine + QStringLiteral("\ne"));
    QCoreApplication::processEvents();
    ASSERT_EQ(edit.document()->blockCount(), 8); // the long line is three blocks
    EXPECT_EQ(linesShown(), (QList<qsizetype>{1, 2, 3, 4, 5, 6}));

    const auto numbers = view->gutter()->numbersIn(view->gutter()->rect());
    // The number after the long line stands beside its own line, below the three pieces.
    const QTextBlock last = edit.document()->lastBlock();
    EXPECT_EQ(numbers.last().place.top() - numbers.first().place.top(),
              edit.cursorRect(QTextCursor(last)).top()
                  - edit.cursorRect(QTextCursor(edit.document()->firstBlock())).top());

    // The caret's line is the one marked; in the last piece of the long line it is line 5.
    edit.setCaretPosition(int(edit.wholeText().indexOf(QLatin1Char('e'))) - 3);
    for (const auto& n : view->gutter()->numbersIn(view->gutter()->rect()))
        EXPECT_EQ(n.current, n.line == 5) << n.line;

    // An edit that joins two lines renumbers the rest.
    edit.setCaretPosition(3); // at "b"
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    ASSERT_TRUE(edit.wholeText().startsWith(QStringLiteral("ab\n")));
    EXPECT_EQ(linesShown(), (QList<qsizetype>{1, 2, 3, 4, 5}));
}

TEST_F(ViewFixture, GutterTakesItsRoomAndGivesItBack)
{
    edit.setWholeText(QStringLiteral("one\ntwo\n"));
    QCoreApplication::processEvents();
    const int withNumbers = edit.viewport()->geometry().left();
    EXPECT_GT(withNumbers, view->gutter()->width() - 1);
    view->setOption(Option::LineNumbers, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->gutter()->isHidden());
    EXPECT_LT(edit.viewport()->geometry().left(), withNumbers);
}

namespace {

// A page with its places marked: "|" the caret, "«" and "»" around each range expected marked.
struct MarkedPage {
    QString text;
    int caret = -1;
    QList<std::pair<qsizetype, qsizetype>> ranges;
};

MarkedPage markedPage(const QString& source)
{
    MarkedPage page;
    for (const QChar c : source) {
        if (c == u'|')
            page.caret = int(page.text.size());
        else if (c == u'«')
            page.ranges.push_back({page.text.size(), -1});
        else if (c == u'»')
            page.ranges.back().second = page.text.size();
        else
            page.text += c;
    }
    return page;
}

struct MatchCase {
    const char* what;
    const char* page;
    int kind; // of every mark; 0 when nothing is marked
};

} // namespace

TEST_F(ViewFixture, MatchingTagsAndBracketsAtCaretPlaces)
{
    using K = CaretMarks::MarkKind;
    const MatchCase cases[] = {
        {"in a start tag's name", "<«d|iv»><div>x</div></«div»>", K::TagName},
        {"before an end tag, nested", "<«div»><div>x</div>|</«div»>", K::TagName},
        {"after the inner start tag", "<div><«div»>|x</«div»></div>", K::TagName},
        {"in an end tag's name, inner", "<div><«div»>x</«di|v»></div>", K::TagName},
        {"in attributes", "<«p» class=\"a|\">x</«p»>", K::TagName},
        {"a void element", "<p>a<b|r>b</p>", 0},
        {"a self-closed tag", "<p>a<b|r/>b</p>", 0},
        {"an omitted end tag", "<ul><l|i>one<li>two</ul>", 0},
        {"an end tag in a comment is skipped", "<«div»><!-- </div> --><p>x</p></«di|v»>",
         K::TagName},
        {"an end tag in a script is skipped", "<«div»><script>if (a</div>) {}</script></«d|iv»>",
         K::TagName},
        {"an end tag that closes nothing", "<p>x</p></«sp|an»>", K::UnmatchedTag},
        {"a bracket beside the caret", "f«(»|a«)»", K::Bracket},
        {"nested brackets", "|«[»[a]«]»", K::Bracket},
        {"nothing beside the caret", "<p>te|xt</p>", 0},
        {"after mixed line ends", "<«div»>\r\n<p>\rx</p>\n</«d|iv»>\r\n", K::TagName},
    };
    for (const MatchCase& c : cases) {
        const MarkedPage page = markedPage(QString::fromUtf8(c.page));
        edit.setWholeText(page.text);
        edit.setCaretPosition(page.caret);
        QCoreApplication::processEvents();
        QList<std::pair<qsizetype, qsizetype>> ranges;
        for (const auto& s : view->layers().layer(SelectionLayers::Layer::Matching)) {
            ranges.push_back(
                {edit.toOffset(s.cursor.selectionStart()), edit.toOffset(s.cursor.selectionEnd())});
            EXPECT_EQ(s.format.property(CaretMarks::kMarkKind).toInt(), c.kind) << c.what;
        }
        std::sort(ranges.begin(), ranges.end());
        EXPECT_EQ(ranges, page.ranges) << c.what;
    }
}

// A key never waits for the partner tag to be found: the marks go while the user types and
// come back after a pause, or at once when the caret moves.
TEST_F(ViewFixture, MatchingMarksWaitForAPauseInTyping)
{
    const MarkedPage page = markedPage(QStringLiteral("<«div»>x|</«div»>"));
    edit.setWholeText(page.text);
    edit.setCaretPosition(page.caret);
    QCoreApplication::processEvents();
    const auto& matching = view->layers().layer(SelectionLayers::Layer::Matching);
    ASSERT_EQ(matching.size(), 2);

    QTest::keyClick(&edit, Qt::Key_Y);
    QCoreApplication::processEvents();
    EXPECT_TRUE(matching.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return matching.size() == 2; }, 2000));
    // The end tag's name, one letter further on.
    EXPECT_EQ(std::max(edit.toOffset(matching.at(0).cursor.selectionStart()),
                       edit.toOffset(matching.at(1).cursor.selectionStart())),
              page.ranges.at(1).first + 1);

    QTest::keyClick(&edit, Qt::Key_Y);
    QCoreApplication::processEvents();
    QTest::keyClick(&edit, Qt::Key_Left);
    QCoreApplication::processEvents();
    EXPECT_TRUE(matching.isEmpty()) << "in the text between the tags";
    QTest::keyClick(&edit, Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_EQ(matching.size(), 2) << "beside the end tag again, the caret moved";
}

TEST_F(ViewFixture, MarksFollowTheirOptions)
{
    const MarkedPage page = markedPage(QStringLiteral("<«d|iv»></«div»>"));
    edit.setWholeText(page.text);
    edit.setCaretPosition(page.caret);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->layers().layer(SelectionLayers::Layer::Matching).size(), 2);
    EXPECT_FALSE(view->caretMarks()->currentLineBand().isEmpty());
    view->setOption(Option::MatchingTags, 0);
    view->setOption(Option::CurrentLine, 0);
    EXPECT_TRUE(view->layers().layer(SelectionLayers::Layer::Matching).isEmpty());
    EXPECT_TRUE(view->caretMarks()->currentLineBand().isEmpty());
    EXPECT_TRUE(edit.extraSelections().isEmpty());
    edit.setCaretPosition(page.caret + 1); // a move marks nothing either
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit.extraSelections().isEmpty());
}

// The caret's line is a band under the text across the viewport: what the screen shows (not a
// fresh rendering) has it on the caret's line and nowhere else, after moves within the view and
// after the view has scrolled.
TEST_F(ViewFixture, TheCurrentLineBandFollowsTheCaretOnScreen)
{
    QString page;
    for (int n = 0; n < 300; ++n)
        page += QStringLiteral("line %1\r\n").arg(n);
    edit.setWholeText(page);
    const QColor base = edit.palette().color(QPalette::Base);
    // The rows of the screen whose right edge, where no line's text reaches, is not the base.
    const auto bandRows = [&] {
        QTest::qWait(20); // the marks, then the paint
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(edit.winId()).toImage();
        const QPoint origin = edit.viewport()->mapTo(&edit, QPoint(0, 0));
        const int x = origin.x() + edit.viewport()->width() - 4;
        std::set<int> rows;
        for (int y = 0; y < edit.viewport()->height(); ++y)
            if (shown.pixelColor(x, origin.y() + y) != base)
                rows.insert(y);
        return rows;
    };
    const auto caretRows = [&] {
        std::set<int> rows;
        const QRect band = view->caretMarks()->currentLineBand();
        for (int y = band.top(); y <= band.bottom(); ++y)
            rows.insert(y);
        return rows;
    };
    const auto step = [&](Qt::Key key, int times) {
        for (int n = 0; n < times; ++n)
            QTest::keyClick(&edit, key);
    };
    edit.setCaretPosition(0);
    step(Qt::Key_Down, 3);
    EXPECT_EQ(bandRows(), caretRows()) << "moved within the view";
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->value() + 2);
    EXPECT_EQ(bandRows(), caretRows()) << "scrolled, the band with its line";
    step(Qt::Key_Down, 1);
    EXPECT_EQ(bandRows(), caretRows()) << "moved after a scroll";
    step(Qt::Key_PageDown, 2);
    step(Qt::Key_Up, 1);
    EXPECT_EQ(bandRows(), caretRows()) << "paged down";
    view->setOption(Option::CurrentLine, 0);
    EXPECT_TRUE(bandRows().empty()) << "switched off";
}

TEST_F(ViewFixture, GoToMatchingTagAndSelectElement)
{
    const QString page = QStringLiteral("<div>\r\n<p>one</p>\r\n<p>two</p>\r\n</div>");
    edit.setWholeText(page);
    edit.setCaretPosition(2); // in "<div>"
    ASSERT_TRUE(view->goToMatchingTag());
    EXPECT_EQ(edit.caretPosition(), page.lastIndexOf(QStringLiteral("div")));
    ASSERT_TRUE(view->goToMatchingTag());
    EXPECT_EQ(edit.caretPosition(), 1);

    edit.setCaretPosition(int(page.indexOf(QStringLiteral("two"))) + 1);
    EXPECT_FALSE(view->goToMatchingTag()); // not in a tag: the caret stays
    ASSERT_TRUE(view->selectElement());
    EXPECT_EQ(edit.selectedExactText(), QStringLiteral("<p>two</p>"));
    ASSERT_TRUE(view->selectElement());
    EXPECT_EQ(edit.selectedExactText(), page);
}

TEST_F(ViewFixture, ElementPathNamesAndSelectsTheElementsAroundTheCaret)
{
    const QString page
        = QStringLiteral("<html><body><div class=\"note\"><p>one</p></div></body></html>");
    edit.setWholeText(page);
    edit.setCaretPosition(int(page.indexOf(QStringLiteral("one"))));
    ElementPathLabel* label = view->elementPathLabel();
    // Worked out a moment after the caret stops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return label->path().elements.size() == 4; }));
    EXPECT_TRUE(label->text().contains(QStringLiteral("div.note")));
    EXPECT_TRUE(label->text().contains(QStringLiteral(" › ")));
    label->selectElement(2);
    EXPECT_EQ(edit.selectedExactText(), QStringLiteral("<div class=\"note\"><p>one</p></div>"));
}

TEST_F(ViewFixture, WhiteSpaceMarksNameEachEnding)
{
    const struct {
        LineEnd end;
        const char* mark;
    } cases[]
        = {{LineEnd::CrLf, "CRLF"}, {LineEnd::Lf, "LF"}, {LineEnd::Cr, "CR"}, {LineEnd::Soft, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(WhiteSpaceMarks::endingMark(int(c.end)), QLatin1String(c.mark));

    EXPECT_FALSE(view->whiteSpaceMarks()->whiteSpaceShown());
    view->setOption(Option::ShowWhiteSpace, 1);
    EXPECT_TRUE(view->whiteSpaceMarks()->whiteSpaceShown());
    EXPECT_TRUE(view->whiteSpaceMarks()->isVisible());
    view->setOption(Option::ShowWhiteSpace, 0);
    view->setOption(Option::LongLineMarker, 0);
    EXPECT_TRUE(view->whiteSpaceMarks()->isHidden());
}

// Each space and tab on the screen is marked where the control draws its character, on wrapped
// lines and in a scrolled view too.
TEST_F(ViewFixture, WhiteSpaceMarksStandOnTheirCharacters)
{
    view->setOption(Option::ShowWhiteSpace, 1);
    view->setOption(Option::WordWrap, 1);
    QString page;
    for (int n = 0; n < 200; ++n)
        page += QStringLiteral("<p>line\t%1 has  spaces</p>\r\n").arg(n);
    page += QString(400, QLatin1Char('x')) + QStringLiteral(" end of a long line\r\n");
    edit.setWholeText(page);
    for (const int at : {0, int(page.size() - 20)}) {
        edit.setCaretPosition(at);
        edit.ensureCursorVisible();
        QCoreApplication::processEvents();
        const QRect screen = edit.viewport()->rect();
        std::set<std::tuple<int, int, bool>> expected, marked;
        for (QTextBlock b = edit.firstShownBlock(); b.isValid(); b = b.next()) {
            if (edit.cursorRect(QTextCursor(b)).top() > screen.bottom())
                break;
            for (int n = 0; n < b.text().size(); ++n) {
                const QChar c = b.text().at(n);
                QTextCursor before(b);
                before.setPosition(b.position() + n);
                const QRect caret = edit.cursorRect(before);
                if ((c == QLatin1Char(' ') || c == QLatin1Char('\t')) && screen.intersects(caret))
                    expected.insert({caret.left(), caret.top(), c == QLatin1Char('\t')});
            }
        }
        for (const WhiteSpaceMarks::Space& space : view->whiteSpaceMarks()->spacesIn(screen))
            marked.insert({qRound(space.place.left()), qRound(space.place.top()), space.tab});
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(marked, expected) << "caret at " << at;
    }
}

TEST_F(ViewFixture, ZoomStepsWithinBoundsAndBack)
{
    const qreal normal = edit.font().pointSizeF();
    view->zoom(2);
    EXPECT_GT(edit.font().pointSizeF(), normal);
    view->zoom(-100);
    EXPECT_EQ(view->zoomSteps(), EditorView::kFewestZoomSteps);
    EXPECT_GT(edit.font().pointSizeF(), 0);
    view->resetZoom();
    EXPECT_EQ(edit.font().pointSizeF(), normal);

    // Ctrl and the wheel zoom too; the wheel alone scrolls.
    QWheelEvent up(QPointF(10, 10), edit.viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(edit.viewport(), &up);
    EXPECT_EQ(view->zoomSteps(), 1);
}

TEST_F(ViewFixture, TabStopsFollowTheTabWidthAndTheFont)
{
    const qreal space = QFontMetricsF(edit.font()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_DOUBLE_EQ(edit.tabStopDistance(), space * 8);
    view->setOption(Option::TabWidth, 4);
    EXPECT_DOUBLE_EQ(edit.tabStopDistance(), space * 4);
    view->zoom(4);
    EXPECT_DOUBLE_EQ(edit.tabStopDistance(),
                     QFontMetricsF(edit.font()).horizontalAdvance(QLatin1Char(' ')) * 4);
}
