/*
 * Checks how the Workspace numbers its slots, moves between them and closes them, and how it keeps
 * undo snapshots and changed flags, using a fake text view and a fake message service.
 * WorkspaceFixture starts every test with one start page, noname1.htm, and forwards view edits to
 * onTextChanged. SlotChoice runs a table of SlotCase rows: each row opens slots, closes some,
 * moves to a starting slot, runs one command, and checks which slot is shown and that the history
 * was reset. The other tests follow snapshots through markChanged, key releases, undo and redo.
 * They also cover the changedFlagShown signal and the start page giving way to opened files.
 */
#include "fakes/fakeservices.h"
#include "fakes/textview.h"
#include "workspace/newpage.h"
#include "workspace/workspace.h"

#include <gtest/gtest.h>

#include <optional>

using namespace pagewick;

namespace {

struct WorkspaceFixture : ::testing::Test {
    fakes::FakePlatform platform;
    fakes::TextView view;
    Workspace ws{view, platform.messages};

    void SetUp() override
    {
        view.onChanged = [this] { ws.onTextChanged(); };
        ws.start();
    }

    // Per the SlotChoice cases, Next goes to the highest slot in use rather than the nearest, so
    // reaching a middle slot can take Next and then Previous steps. For example, going from slot 1
    // to slot 3 of 5 goes Next to 5, Previous to 4, then Previous to 3.
    void goTo(int target)
    {
        // Walk with Previous to slot 1's side, then Next until there.
        for (int guard = 0; guard < 100 && ws.currentNumber() != target; ++guard) {
            if (ws.currentNumber() > target)
                ws.previousFile();
            else
                ws.nextFile();
            // FAIL() returns only from goTo, not from the test, which is why callers check
            // currentNumber afterwards with ASSERT_EQ.
            if (guard > 50)
                FAIL() << "cannot reach slot " << target;
        }
    }
};

} // namespace

TEST_F(WorkspaceFixture, StartsWithTheTemplateUnderNoname1)
{
    EXPECT_EQ(ws.slotCount(), 1);
    EXPECT_EQ(ws.currentNumber(), 1);
    EXPECT_EQ(view.text, newPageTemplate());
    EXPECT_EQ(view.label, "noname1.htm");
    EXPECT_FALSE(ws.current().changed);
    EXPECT_EQ(ws.history().lastIndex(), 0);
    EXPECT_FALSE(ws.undoEnabled());
    EXPECT_FALSE(ws.redoEnabled());
    // The template has 12 CRLF line breaks and a blank line just before </BODY>.
    EXPECT_EQ(newPageTemplate().count(QStringLiteral("\r\n")), 12);
    EXPECT_TRUE(newPageTemplate().contains("\r\n\r\n</BODY>\r\n"));
}

TEST_F(WorkspaceFixture, NewNumbersFollowTheSlotNotTheOpenCount)
{
    ws.newDocument();
    EXPECT_EQ(view.label, "noname2.htm");
    ws.closeCurrent();
    ws.newDocument();
    EXPECT_EQ(ws.currentNumber(), 3);
    EXPECT_EQ(view.label, "noname3.htm");
    // Closing slot 2 leaves it allocated but not in use, with its name and text set to a single
    // space. The next new document takes slot 3 and does not reuse it.
    EXPECT_FALSE(ws.slot(2).inUse);
    EXPECT_EQ(ws.slot(2).name, " ");
    EXPECT_EQ(ws.slot(2).text, " ");
}

// closed lists slots in the order they are closed, current is the slot the command runs from, and
// expected is the slot that should be shown afterwards.
struct SlotCase {
    const char* name;
    int slotCount;
    std::vector<int> closed;
    int current;
    enum { Previous, Next, Close } command;
    int expected;
};

// How a case reads in the test output: "5 slots, 3 closed, at 2: Next goes to 5".
void PrintTo(const SlotCase& c, std::ostream* out)
{
    // Indexed by the command enum, so this array must stay in the same order as Previous, Next and
    // Close. A row with nothing closed prints as "3 slots, none closed, at 1: Previous goes to 1".
    static const char* const commands[] = {"Previous", "Next", "Close"};
    *out << c.slotCount << " slots, ";
    if (c.closed.empty())
        *out << "none";
    for (std::size_t i = 0; i < c.closed.size(); ++i)
        *out << (i > 0 ? " and " : "") << c.closed[i];
    *out << " closed, at " << c.current << ": " << commands[c.command] << " goes to " << c.expected;
}

class SlotChoice : public WorkspaceFixture, public ::testing::WithParamInterface<SlotCase> { };

TEST_P(SlotChoice, PicksTheSlotTheRulesName)
{
    const SlotCase& c = GetParam();
    // Starts at 2 because the start page already occupies slot 1.
    for (int i = 2; i <= c.slotCount; ++i)
        ws.newDocument();
    // Closing a slot moves the current slot, so the test walks to each slot before it closes it.
    for (int closed : c.closed) {
        goTo(closed);
        ws.closeCurrent();
    }
    goTo(c.current);
    ASSERT_EQ(ws.currentNumber(), c.current);
    switch (c.command) {
    case SlotCase::Previous:
        ws.previousFile();
        break;
    case SlotCase::Next:
        ws.nextFile();
        break;
    case SlotCase::Close:
        ws.closeCurrent();
        break;
    }
    EXPECT_EQ(ws.currentNumber(), c.expected);
    EXPECT_TRUE(ws.current().inUse);
    // Every command, even one that stays on the same slot, resets the history to the shown text
    // alone and disables Undo.
    EXPECT_EQ(ws.history().lastIndex(), 0);
    EXPECT_FALSE(ws.undoEnabled());
}

// Each row's name becomes its test name, so names must be unique identifiers. Worked row: with 4
// slots and 1 and 3 closed, only 2 and 4 are in use, so closing 2 leaves 4 shown.
INSTANTIATE_TEST_SUITE_P(
    Workspace, SlotChoice,
    ::testing::Values(SlotCase{"PreviousWithSlot1ClosedStays", 2, {1}, 2, SlotCase::Previous, 2},
                      SlotCase{"PreviousSkipsClosedSlot", 3, {2}, 3, SlotCase::Previous, 1},
                      SlotCase{"PreviousFromSlot1Stays", 3, {}, 1, SlotCase::Previous, 1},
                      SlotCase{"NextGoesToHighestInUseNotNearest", 5, {3}, 2, SlotCase::Next, 5},
                      SlotCase{"NextWithAllAboveClosedStays", 4, {3, 4}, 2, SlotCase::Next, 2},
                      SlotCase{"NextSkipsClosedSlot", 3, {2}, 1, SlotCase::Next, 3},
                      SlotCase{"NextFromHighestStays", 3, {}, 3, SlotCase::Next, 3},
                      SlotCase{"CloseGoesToNextHigher", 3, {}, 2, SlotCase::Close, 3},
                      SlotCase{"CloseOfLastGoesToLowestInUse", 3, {}, 3, SlotCase::Close, 1},
                      SlotCase{
                          "CloseSkipsToLowestWhenNextIsClosed", 4, {1, 3}, 2, SlotCase::Close, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Unsaved edits stay marked wherever the user goes, so Close file and Exit still ask about
// them: neither leaving a document nor showing it again touches its flag.
TEST_F(WorkspaceFixture, SwitchingStoresTextAndKeepsEveryDocumentsChangedFlag)
{
    view.setWholeText("edited one");
    ws.markChanged();
    // Opening a new document stores the view's text into slot 1 first, so the edit survives the
    // switch.
    ws.newDocument();
    EXPECT_EQ(ws.slot(1).text, "edited one");
    EXPECT_TRUE(ws.slot(1).changed);
    EXPECT_FALSE(ws.current().changed) << "the new document";
    ws.previousFile();
    EXPECT_EQ(view.text, "edited one");
    EXPECT_TRUE(ws.slot(1).changed);
    EXPECT_FALSE(ws.slot(2).changed);
    // showDocument switches by slot number and, like Previous and Next, leaves the changed flags
    // of both documents as they were.
    ws.showDocument(2);
    EXPECT_FALSE(ws.current().changed);
    ws.showDocument(1);
    EXPECT_TRUE(ws.current().changed);
    // Previous from the lowest slot keeps it, stores and resets its history.
    view.setWholeText("again");
    ws.markChanged();
    ws.previousFile();
    EXPECT_EQ(ws.currentNumber(), 1);
    EXPECT_EQ(ws.slot(1).text, "again");
    EXPECT_TRUE(ws.current().changed);
    EXPECT_EQ(ws.history().lastIndex(), 0);
    EXPECT_EQ(ws.historyEntry(0), "again");
}

TEST_F(WorkspaceFixture, ClosingTheOnlyDocumentCollapsesToAFreshNoname1)
{
    ws.newDocument();
    ws.closeCurrent();
    // The second close removes the only document left. This shows one notice and rebuilds a fresh
    // noname1 from the template, so numbering starts again and the next new document is noname2.
    ws.closeCurrent();
    ASSERT_EQ(platform.messages.calls.size(), 1);
    const auto& call = platform.messages.calls.front();
    EXPECT_EQ(call.text,
              "There are no more files in the workspace.\r\nA default file will be created.");
    EXPECT_EQ(call.caption, "Close action");
    EXPECT_EQ(call.icon, MsgIcon::Information);
    EXPECT_EQ(call.buttons, MsgButtons::Ok);
    EXPECT_EQ(ws.slotCount(), 1);
    EXPECT_EQ(view.label, "noname1.htm");
    EXPECT_EQ(view.text, newPageTemplate());
    ws.newDocument();
    EXPECT_EQ(view.label, "noname2.htm");
}

TEST_F(WorkspaceFixture, ConvertedPageStaysChangedWithItsTextAsOnlySnapshot)
{
    // A converted page opens marked changed, with one history entry, so Undo has nothing to go
    // back to.
    ASSERT_TRUE(ws.addChangedDocument("ConvertedFile_2.htm", "page"));
    EXPECT_TRUE(ws.current().changed);
    EXPECT_EQ(ws.history().lastIndex(), 0);
    EXPECT_EQ(ws.historyEntry(0), "page");
    EXPECT_FALSE(ws.undoEnabled());
}

TEST_F(WorkspaceFixture, UndoRedoWalkTheSnapshots)
{
    const QString base = view.text;
    view.text = base + "a";
    ws.markChanged();
    view.text = base + "ab";
    ws.markChanged();
    ws.undo();
    ws.undo();
    EXPECT_EQ(view.text, base);
    EXPECT_FALSE(ws.undoEnabled());
    EXPECT_TRUE(ws.redoEnabled());
    // Undo at entry 0 stays there.
    ws.undo();
    EXPECT_EQ(ws.history().position(), 0);
    view.text = base + "c";
    ws.markChanged();
    // Recording after undoing back to entry 0 appends a new entry rather than truncating the ones
    // after it. Worked: the entries are base, +a, +ab, then +c at index 3, so Undo from +c goes to
    // +ab.
    EXPECT_EQ(ws.history().lastIndex(), 3);
    ws.undo();
    EXPECT_EQ(view.text, base + "ab"); // the entry before, not the text before "c"
    EXPECT_TRUE(ws.current().changed);
    ws.redo();
    EXPECT_EQ(view.text, base + "c");
    EXPECT_TRUE(ws.redoEnabled());
    ws.redo(); // at the last entry: stays, Redo disabled
    EXPECT_EQ(view.text, base + "c");
    EXPECT_FALSE(ws.redoEnabled());
    EXPECT_TRUE(ws.undoEnabled());
}

// A key release records a snapshot only when the text moved on from the history's current
// entry; one that left it as it was (an arrow, Shift, the keys of Ctrl+Z) marks nothing
// changed, while the buttons still light up at every key release.
TEST_F(WorkspaceFixture, AKeyReleaseRecordsOnlyWhenTheTextMovedOnFromTheCurrentEntry)
{
    const QString base = view.text;
    ws.onKeyReleased(); // an arrow key
    EXPECT_EQ(ws.history().lastIndex(), 0);
    EXPECT_FALSE(ws.current().changed);
    // With a single entry both buttons still light up at a key release, even though neither has
    // anywhere to go.
    EXPECT_TRUE(ws.undoEnabled());
    EXPECT_TRUE(ws.redoEnabled());

    const auto type = [&](const QString& text) {
        view.text = text;
        ws.onKeyReleased();
    };
    type(base + "a");
    type(base + "ab");
    type(base + "abc");
    EXPECT_EQ(ws.history().lastIndex(), 3);
    EXPECT_TRUE(ws.current().changed);
    // The flag is cleared here and the text is unchanged, so the release below adds no entry and
    // marks nothing.
    ws.setSlotChanged(ws.currentNumber(), false);
    type(base + "abc"); // a letter typed and deleted between two releases
    EXPECT_EQ(ws.history().lastIndex(), 3);
    EXPECT_FALSE(ws.current().changed);

    // Undo from the keyboard: the releases of Z and Ctrl after each Undo record nothing, so
    // every press steps back one change, and Redo forward again.
    for (const QString& expected : {base + "ab", base + "a", base}) {
        ws.undo();
        ws.onKeyReleased();
        ws.onKeyReleased();
        EXPECT_EQ(view.text, expected);
    }
    for (const QString& expected : {base + "a", base + "ab", base + "abc"}) {
        ws.redo();
        ws.onKeyReleased();
        ws.onKeyReleased();
        EXPECT_EQ(view.text, expected);
    }
    // After three redos, the position is back at the last entry and no entry was added along the
    // way.
    EXPECT_EQ(ws.history().lastIndex(), 3);
    EXPECT_EQ(ws.history().position(), 3);
}

// The workspace tells the changed flag of the document shown whenever it, or the document
// shown, changes; what it told last is the flag.
TEST_F(WorkspaceFixture, TellsTheChangedFlagOfTheDocumentShown)
{
    // An optional, so a test that was never told can be told apart from one told false.
    std::optional<bool> told;
    int tells = 0;
    QObject::connect(&ws, &Workspace::changedFlagShown, [&](bool changed) {
        told = changed;
        ++tells;
    });
    const auto expectTold = [&](bool changed, const char* after) {
        EXPECT_EQ(ws.current().changed, changed) << after;
        EXPECT_EQ(told, changed) << after;
    };
    view.text += "x";
    ws.onKeyReleased();
    expectTold(true, "typing");
    // The signal is sent only when the shown document's flag changes or a different document is
    // shown, so a second edit to an already changed document sends nothing.
    int before = tells;
    view.text += "y";
    ws.onKeyReleased();
    EXPECT_EQ(tells, before) << "still changed: nothing new to tell";
    ws.newDocument();
    expectTold(false, "a new document shown");
    ws.previousFile();
    expectTold(true, "the first, changed, shown again");
    ASSERT_TRUE(ws.addChangedDocument("ConvertedFile_3.htm", "page"));
    expectTold(true, "a converted page shown");
    before = tells;
    // Clearing the flag of a slot that is not shown sends nothing. Clearing the shown slot's flag
    // sends false.
    ws.setSlotChanged(1, false);
    EXPECT_EQ(tells, before) << "not the document shown";
    ws.setSlotChanged(ws.currentNumber(), false);
    expectTold(false, "saved");
}

TEST_F(WorkspaceFixture, FilesOpenedAtStartTakeTheUntouchedStartDocumentsPlace)
{
    ws.addDocument(QStringLiteral("/site/a.htm"), QStringLiteral("a"));
    ws.addDocument(QStringLiteral("/site/b.css"), QStringLiteral("b"));
    // Dropping the start page moves every slot down one, so a.htm becomes slot 1 and b.htm slot 2.
    // The next new document is then noname3, because numbers follow the slot.
    ASSERT_TRUE(ws.dropUntouchedStartDocument());
    EXPECT_EQ(ws.slotCount(), 2);
    EXPECT_EQ(ws.slot(1).name, "/site/a.htm");
    EXPECT_EQ(ws.slot(2).name, "/site/b.css");
    EXPECT_EQ(ws.currentNumber(), 2) << "the document shown stays shown";
    EXPECT_EQ(view.text, "b");
    ws.newDocument();
    EXPECT_EQ(view.label, "noname3.htm");
    EXPECT_FALSE(ws.dropUntouchedStartDocument()) << "slot 1 is a file now";
}

TEST_F(WorkspaceFixture, AStartDocumentThatWasTouchedOrIsAloneStays)
{
    EXPECT_FALSE(ws.dropUntouchedStartDocument()) << "nothing was opened after it";
    // The edit is made to view.text alone, with no onChanged or markChanged call, and it still
    // keeps slot 1 from being dropped.
    view.text += QStringLiteral("typed");
    ws.addDocument(QStringLiteral("/site/a.htm"), QStringLiteral("a"));
    EXPECT_FALSE(ws.dropUntouchedStartDocument());
    EXPECT_EQ(ws.slotCount(), 2);
    EXPECT_EQ(ws.slot(1).name, "noname1.htm");
}
