/*
 * Tests the tag list popup that Space opens in the editor: its 64 template entries, its colours,
 * size and place, and what each way of closing it does to the text, colours and undo history.
 * pressSpaceAnd sends Space; while the popup is modal, a ModalAnswer passes it to the test's
 * answer and rejects it if the answer left it open. setText clears the changed flag. snapshots and
 * snapshot read the workspace history, and colourAt reads a character's foreground colour, so each
 * test can check the inserted entry, the following space and the snapshots each recorded.
 */
#include "editor/markuptarget.h"
#include "editor/taglistpopup.h"
#include "gui/mainwindowfixture.h"
#include "platform/qt/windowgeometry.h"
#include "support/modalanswer.h"

#include <QApplication>
#include <QListWidget>
#include <QScreen>
#include <functional>

namespace pagewick {
namespace {

// The 64 entries, in the order shown; several end with blanks.
const char* const kEntries[] = {
    R"(<!-- -->)",
    R"(<a class="" href="" id="" name="" style="" target="" title=""></a>)",
    R"(<address class="" id="" style="" title=""></address>)",
    R"(<area shape="" coords="" href="" id="" nohref style="" target="" title="" alt="" class="">)",
    R"(<b class="" id="" style="" title=""></b>)",
    R"(<bgsound balance="" delay="" loop="" src="" volume=""></bgsound>)",
    R"(<blockquote class="" id="" style="" title=""></blockquote>)",
    R"(<body background="" bgcolor="" text="" link="" vlink="" alink="" class="" style=""></body>)",
    R"(<br>)",
    R"(<caption align="" class="" id="" style="" title="" valign=""></caption>)",
    R"(<cite class="" id="" style="" title=""></cite>)",
    R"(<code class="" id="" style="" title=""></code>)",
    R"(<dd class="" id="" style="" title=""></dd>)",
    R"(<dfn class="" id="" style="" title=""></dfn>)",
    R"(<div align="" class="" id="" style="" title=""></div>)",
    R"(<dl class="" compact id="" style="" title=""></dl>)",
    R"(<dt class="" id="" style="" title="">)",
    R"(<em class="" id="" style="" title=""></em>)",
    R"(<embed autostart="" class="" height="" hidden="" hspace="" loop="" src="" style="" vspace="" width=""></embed>)",
    R"(<form action="" method="" class="" id="" style="" target="" title=""></form>)",
    R"(<frame bordercolor="" class="" framespacing="" frameborder="" name="" noresize scrolling="" src="" style="" title="">)",
    R"(<frameset border="" bordercolor="" class="" cols="" id="" frameborder="" framespacing="" rows="" style="" title=""></frameset>)",
    R"(<h1 align="" class="" id="" style="" title=""></h1>)",
    R"(<h2 align="" class="" id="" style="" title=""></h2>)",
    R"(<h3 align="" class="" id="" style="" title=""></h3>)",
    R"(<h4 align="" class="" id="" style="" title=""></h4>)",
    R"(<h5 align="" class="" id="" style="" title=""></h5>)",
    R"(<h6 align="" class="" id="" style="" title=""></h6>)",
    R"(<head></head>)",
    R"(<hr>)",
    R"(<i class="" id="" style="" title=""></i> )",
    R"(<img src="" align="" alt="" border="" class="" controls dynsrc="" hspace="" loop="" lowsrc="" name="" start="" style="" title="" usemap="" vspace="" width="" height="">)",
    R"(<input accept="" align="" alt="" checked class="" default="" disabled height="" hspace="" id="" maxlength="" size="" name="" src="" style="" type="" value="" vspace="" width="" title="" required="" param=""> )",
    R"(<li class="" id="" style="" title="" type="" value="">)",
    R"(<link class="" disabled href="" id="" media="" rel="" rev="" style="" title="" type="">   )",
    R"(<map class="" id="" name="" style="" title=""></map> )",
    R"(<meta http-equiv="" content="" name=""> )",
    R"(<noembed></noembed> )",
    R"(<noframes></noframes> )",
    R"(<noscript></noscript> )",
    R"(<ol class="" compact id="" start="" style="" title="" type=""></ol>)",
    R"(<option class="" disabled id="" style="" title="" value=""> )",
    R"(<p align="" class="" id="" style="" title=""></p>)",
    R"(<param id="" name="" required="" type="" value="" valuetype="">)",
    R"(<pre class="" id="" style="" title=""></pre>)",
    R"(<samp class="" id="" style="" title=""></samp> )",
    R"(<script defer language="" src="" type=""></script> )",
    R"(<select class="" disabled id="" multiple name="" size="" style="" title=""></select> )",
    R"(<small class="" id="" style="" title=""></small> )",
    R"(<span class="" id="" style="" title=""></span> )",
    R"(<strong class="" id="" style="" title=""></strong>)",
    R"(<style disabled="" media="" title="" type=""></style>)",
    R"(<sub class="" id="" style="" title=""></sub> )",
    R"(<sup class="" id="" style="" title=""></sup> )",
    R"(<table align="" background="" bgcolor="" border="" bordercolor="" cellpadding="" cellspacing="" class="" cols="" height="" id="" style="" title="" width=""></table>)",
    R"(<td align="" background="" bgcolor="" bordercolor="" class="" colspan="" rowspan="" height="" width="" id="" nowrap style="" title="" valign=""></td>)",
    R"(<textarea class="" disabled id="" name="" rows="" cols="" style="" title="" wrap=""></textarea> )",
    R"(<th align="" background="" bgcolor="" bordercolor="" class="" colspan="" rowspan="" height="" width="" id="" nowrap style="" title="" valign=""></th>)",
    R"(<title></title> )",
    R"(<tr align="" bgcolor="" bordercolor="" class="" id="" nowrap style="" title="" valign=""></tr>)",
    R"(<tt class="" id="" style="" title=""></tt> )",
    R"(<ul class="" compact id="" style="" title="" type=""></ul>)",
    R"(<var class="" id="" style="" title=""></var> )",
    R"(<wbr>  )",
};

struct TagListTest : MainWindowFixture {
    // Presses Space in the editor and, while the list is open, answers it. Returns whether the
    // list opened; a list that the answer left open is closed so the test can go on.
    bool pressSpaceAnd(const std::function<void(TagListPopup*)>& answer)
    {
        // Set only when the modal widget is a TagListPopup; other modal widgets are ignored.
        bool opened = false;
        const support::ModalAnswer listAnswer([&](QWidget* modal) {
            auto* popup = qobject_cast<TagListPopup*>(modal);
            if (!popup)
                return;
            opened = true;
            answer(popup);
            // Rejecting keeps a failing answer from leaving the test blocked in the modal popup.
            if (popup->isVisible()) {
                ADD_FAILURE() << "the list stayed open";
                popup->reject();
            }
        });
        QTest::keyClick(editor(), Qt::Key_Space);
        // The space typed after the list closes, and the snapshot its key release records, must
        // arrive before the caller checks the text.
        QCoreApplication::processEvents();
        return opened;
    }
    void setText(const QString& text)
    {
        editor()->setWholeText(text);
        // Starting unchanged lets a test see that an insertion sets the flag again.
        window->workspace().current().changed = false;
    }
    QString text() const { return editor()->wholeText(); }
    int snapshots() const { return window->workspace().history().lastIndex(); }
    // Returns the text the history holds at index i.
    QString snapshot(int i) const { return window->workspace().historyEntry(i); }
    QColor colourAt(int offset) const
    {
        QTextCursor c(editor()->document());
        // QTextCursor::charFormat gives the format of the character before the cursor, so offset +
        // 1 reads the character at offset.
        c.setPosition(offset + 1);
        return c.charFormat().foreground().color();
    }
};

TEST_F(TagListTest, ListsTheSixtyFourTemplatesLightYellowAndBlueWithTheFirstSelected)
{
    // The popup is built directly, without Space, so that its contents can be inspected without
    // closing it.
    MarkupTarget target(*window->editorWindow(), window->workspace());
    TagListPopup popup(target, window.get());
    QListWidget* list = popup.list();
    QStringList expected;
    for (const char* entry : kEntries)
        expected << QString::fromLatin1(entry);
    // Guards the table itself, so that the comparison below covers all 64 entries.
    ASSERT_EQ(expected.size(), 64);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->currentItem()->isSelected());
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(list->toolTip(), "Everything you need is here..");
    EXPECT_TRUE(popup.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(popup.isModal());
    // The size is given in twips and converted for the popup's own screen.
    EXPECT_EQ(popup.size(), QSize(twipsToPixels(2445, &popup), twipsToPixels(2040, &popup)));
}

TEST_F(TagListTest, OpensAtHalfTheMainWindowsOuterSizeFromTheScreensCorner)
{
    // Opens the list, reads its position while it is open, then closes it with Space.
    const auto placeSeen = [&] {
        QPoint seen;
        EXPECT_TRUE(pressSpaceAnd([&](TagListPopup* popup) {
            seen = popup->pos();
            QTest::keyClick(popup->list(), Qt::Key_Space);
        }));
        return seen;
    };
    const QSize outer = window->frameGeometry().size();
    const QPoint corner = window->screen()->geometry().topLeft();
    // Half the window's frame size measured from the screen's top-left; an 800 by 600 frame would
    // give an offset of (400, 300).
    EXPECT_EQ(placeSeen(), corner + QPoint(outer.width() / 2, outer.height() / 2));
    // Where the window stands and where the caret is play no part.
    window->move(window->pos() + QPoint(40, 30));
    // Neither the moved window nor a new caret offset may change the result.
    editor()->setCaretPosition(100);
    EXPECT_EQ(placeSeen(), corner + QPoint(outer.width() / 2, outer.height() / 2));
}

TEST_F(TagListTest, EnterInsertsTheEntryInTheTagColourAndTheSpaceFollowsIt)
{
    setText("abc");
    // The first entry "<!-- -->" is 8 characters, so it fills offsets 1 to 8, the space lands at 9
    // and the caret ends at 1 + 8 + 1 = 10.
    editor()->setCaretPosition(1);
    const int before = snapshots();
    EXPECT_TRUE(
        pressSpaceAnd([](TagListPopup* popup) { QTest::keyClick(popup->list(), Qt::Key_Return); }));
    // The entry goes in with one snapshot; the space is typed after it once the list has
    // closed, and its key release records the next snapshot.
    EXPECT_EQ(text(), "a<!-- --> bc");
    // One snapshot for the entry, one for the space's key release.
    EXPECT_EQ(snapshots(), before + 2);
    EXPECT_EQ(snapshot(before + 1), "a<!-- -->bc");
    EXPECT_EQ(snapshot(before + 2), "a<!-- --> bc");
    EXPECT_TRUE(window->workspace().current().changed);
    // Offsets 1 and 8 are the entry's first and last characters; offset 9 is the typed space,
    // which is back in black.
    EXPECT_EQ(colourAt(1), kTagColor);
    EXPECT_EQ(colourAt(8), kTagColor);
    EXPECT_EQ(colourAt(9), QColor(Qt::black));
    EXPECT_EQ(editor()->caretPosition(), 10);
}

TEST_F(TagListTest, SpaceOrTheRightButtonClosesWithoutInserting)
{
    // Round 0 closes with Space, round 1 with a right click on the third entry, which must not
    // insert that entry.
    const std::function<void(TagListPopup*)> closers[] = {
        [](TagListPopup* popup) { QTest::keyClick(popup->list(), Qt::Key_Space); },
        [](TagListPopup* popup) {
            QListWidget* list = popup->list();
            QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                              list->visualItemRect(list->item(2)).center());
        },
    };
    // Each round types into a text of its own: a key release that leaves the text as the
    // history's last entry (the first round's result) would rightly record nothing.
    const QString starts[] = {"abc", "xyz"};
    for (int round = 0; round < 2; ++round) {
        const QString start = starts[round];
        setText(start);
        editor()->setCaretPosition(1);
        const int before = snapshots();
        // The rest of the loop checks that only the opening space went in and that its key release
        // recorded one snapshot.
        EXPECT_TRUE(pressSpaceAnd(closers[round]));
        // Only the space that opened the list is typed.
        const QString typed = start.left(1) + " " + start.mid(1);
        EXPECT_EQ(text(), typed);
        EXPECT_EQ(snapshots(), before + 1); // the key release of the space
        EXPECT_EQ(snapshot(before + 1), typed);
    }
}

TEST_F(TagListTest, DoubleClickInsertsTheEntryWithItsTrailingBlanksOverTheSelection)
{
    setText("abc");
    // Selects "b", which the entry replaces.
    editor()->selectRange(1, 2);
    EXPECT_TRUE(pressSpaceAnd([](TagListPopup* popup) {
        QListWidget* list = popup->list();
        // The entry's own trailing blank and the space typed after it make the two blanks before
        // "c".
        QListWidgetItem* item = list->item(30); // the 31st entry ends with one blank
        list->scrollToItem(item);
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        // A single left click only selects an entry; the popup must still be open before the
        // double click.
        EXPECT_TRUE(popup->isVisible()); // the left button only selects
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }));
    EXPECT_EQ(text(), "a<i class=\"\" id=\"\" style=\"\" title=\"\"></i>  c");
}

TEST_F(TagListTest, ArrowsAndFirstLettersMoveTheSelection)
{
    // An empty document makes the final text exactly the entry and the space typed after it.
    setText("");
    QStringList seen;
    EXPECT_TRUE(pressSpaceAnd([&](TagListPopup* popup) {
        QListWidget* list = popup->list();
        // Down moves from row 0 to the "<a" entry; T jumps to "<table", the first entry whose
        // letter after "<" is t; Down then reaches "<td".
        QTest::keyClick(list, Qt::Key_Down);
        seen << list->currentItem()->text();
        QTest::keyClick(list, Qt::Key_T); // the letter after "<"
        seen << list->currentItem()->text();
        QTest::keyClick(list, Qt::Key_Down);
        seen << list->currentItem()->text();
        // End selects the last entry, "<wbr>" with two blanks, which Return inserts; the opening
        // space then follows, giving three blanks.
        QTest::keyClick(list, Qt::Key_End);
        QTest::keyClick(list, Qt::Key_Return);
    }));
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[0].startsWith("<a class"));
    EXPECT_TRUE(seen[1].startsWith("<table "));
    EXPECT_TRUE(seen[2].startsWith("<td "));
    EXPECT_EQ(text(), "<wbr>   "); // two blanks of the entry, then the typed space
}

} // namespace
} // namespace pagewick
