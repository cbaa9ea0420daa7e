/*
 * Drives the clipboard bank dialog through its buttons and keys, using a fake clipboard and a
 * callback that collects pasted text. It checks what the dialog shows, what it passes on and what
 * it does to the bank. Each test gets a fresh fixture with an empty bank, a fake clipboard and an
 * empty paste list. openDialog builds a dialog over those three, and the helpers find its widgets
 * by object name. The tests expect that opening shows the placeholder text "Default record", that
 * the arrow buttons then step through the bank, and that pasting and exiting leave the stored
 * entries as they were.
 */
#include "editor/clipboardbankdialog.h"
#include "platform/qt/windowgeometry.h"
#include "fakes/fakeservices.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

struct ClipFixture : ::testing::Test {
    ClipboardBank bank;
    fakes::FakeClipboard clipboard;
    // Every string the dialog hands to its paste callback, in order; tests read its size to count
    // pastes.
    QStringList pasted;

    // The lambda captures this, so each dialog must be gone before the fixture; the test-local
    // unique_ptr is destroyed first.
    std::unique_ptr<ClipboardBankDialog> openDialog()
    {
        return std::make_unique<ClipboardBankDialog>(
            bank, clipboard, [this](const QString& text) { pasted << text; });
    }
    static QPushButton* button(ClipboardBankDialog& dialog, const char* name)
    {
        // A missing button records a failure naming it and returns null, so a caller that
        // dereferences the result must check it first, as the captions test does.
        auto* b = dialog.findChild<QPushButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    static QString shown(ClipboardBankDialog& dialog)
    {
        // wholeText gives the box's exact characters with their line ends, which the paste test
        // relies on.
        auto* box = dialog.findChild<ExactTextEdit*>(QStringLiteral("clipBox"));
        EXPECT_NE(box, nullptr);
        // A missing box yields an empty string, so the test goes on to its other checks instead of
        // crashing.
        return box ? box->wholeText() : QString();
    }
};

} // namespace

TEST_F(ClipFixture, ButtonsCarryTheirCaptionsAndTooltips)
{
    auto dialog = openDialog();
    // In Qt captions the & marks the next character as the keyboard mnemonic, so "&<<" shows "<<"
    // with Alt+< as its shortcut.
    const struct {
        const char* name;
        const char* caption;
        const char* tip;
    } expected[] = {
        {"clearAllButton", "&Clear All", "Clear clipboard"},
        {"pasteButton", "&Paste", "Paste"},
        {"previousButton", "&<<", "Previous clip"},
        {"nextButton", "&>>", "Next clip"},
        {"exitButton", "E&xit", "Exit"},
    };
    for (const auto& e : expected) {
        QPushButton* b = button(*dialog, e.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromUtf8(e.caption)) << e.name;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(e.tip)) << e.name;
    }
    // twipsToPixels is given the dialog itself, so the expected pixel size follows whatever
    // conversion it applies for that widget.
    EXPECT_EQ(dialog->size(),
              QSize(twipsToPixels(6240, dialog.get()), twipsToPixels(2535, dialog.get())));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(ClipFixture, ArrowsStepFromTheNewestCopyWhileOpeningShowsTheDefaultRecord)
{
    bank.add(QStringLiteral("first"));
    bank.add(QStringLiteral("second"));
    bank.add(QStringLiteral("third"));
    auto dialog = openDialog();
    dialog->show();
    // Three entries give position 3, the newest, while the placeholder is shown. Next then shows
    // "third" and Previous shows "second". Of the four further Previous clicks, two reach "first"
    // and then the placeholder at position 0, and the rest stop there.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("You have 3 records."));
    EXPECT_EQ(shown(*dialog), QStringLiteral("Default record"));
    EXPECT_EQ(bank.position(), 3);

    QTest::mouseClick(button(*dialog, "nextButton"), Qt::LeftButton);
    EXPECT_EQ(shown(*dialog), QStringLiteral("third"));
    QTest::mouseClick(button(*dialog, "previousButton"), Qt::LeftButton);
    EXPECT_EQ(shown(*dialog), QStringLiteral("second"));
    for (int n = 0; n < 4; ++n)
        QTest::mouseClick(button(*dialog, "previousButton"), Qt::LeftButton);
    EXPECT_EQ(shown(*dialog), QStringLiteral("Default record"));
    EXPECT_EQ(bank.position(), 0);
    // From position 0, Next goes to entry 1, the oldest.
    QTest::mouseClick(button(*dialog, "nextButton"), Qt::LeftButton);
    EXPECT_EQ(shown(*dialog), QStringLiteral("first"));

    // Closing and opening again keeps the bank and shows the default record once more.
    QTest::mouseClick(button(*dialog, "exitButton"), Qt::LeftButton);
    // Exit hides the dialog rather than destroying it, so the same object is shown again below.
    EXPECT_FALSE(dialog->isVisible());
    bank.add(QStringLiteral("fourth"));
    dialog->show();
    // The title is recounted on each show, so the entry added while hidden is counted.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("You have 4 records."));
    EXPECT_EQ(shown(*dialog), QStringLiteral("Default record"));
}

TEST_F(ClipFixture, PastePassesTheBoxTextAsItStandsAndStaysOpen)
{
    // An entry with both line-end styles and a no-break space goes out exactly.
    const QString copied = QStringLiteral("a\r\nb\rc") + QChar(0x00A0) + QStringLiteral("d\n");
    // The entry is numbered 1 in the bank; Next from the opening position shows it.
    bank.add(copied);
    auto dialog = openDialog();
    dialog->show();
    QTest::mouseClick(button(*dialog, "nextButton"), Qt::LeftButton);
    QTest::mouseClick(button(*dialog, "pasteButton"), Qt::LeftButton);
    ASSERT_EQ(pasted.size(), 1);
    // The callback gets the box's text unchanged: CR LF, lone CR, the no-break space and the
    // trailing LF all survive.
    EXPECT_EQ(pasted.at(0), copied);
    EXPECT_TRUE(dialog->isVisible());

    // The user's own edit is pasted but never stored back.
    auto* box = dialog->findChild<ExactTextEdit*>(QStringLiteral("clipBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->moveCursor(QTextCursor::Start);
    // "xy" is typed at the very start of the box, so the second paste must be "xy" followed by the
    // entry.
    QTest::keyClicks(box, QStringLiteral("xy"));
    QTest::mouseClick(button(*dialog, "pasteButton"), Qt::LeftButton);
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(pasted.at(1), QStringLiteral("xy") + copied);
    EXPECT_EQ(bank.entry(1), copied);
}

TEST_F(ClipFixture, ClearAllEmptiesTheSystemClipboardAndTheBank)
{
    clipboard.setText(QStringLiteral("on the clipboard"));
    bank.add(QStringLiteral("one"));
    bank.add(QStringLiteral("two"));
    auto dialog = openDialog();
    dialog->show();
    // Previous first moves off the opening position, so the checks below show that Clear All also
    // resets the position to 0.
    QTest::mouseClick(button(*dialog, "previousButton"), Qt::LeftButton);
    QTest::mouseClick(button(*dialog, "clearAllButton"), Qt::LeftButton);
    // The fake counts its clears; exactly one is expected per click.
    EXPECT_EQ(clipboard.clears, 1);
    EXPECT_EQ(clipboard.text(), QString());
    EXPECT_EQ(bank.copiedCount(), 0);
    EXPECT_EQ(bank.position(), 0);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("You have 0 records."));
    EXPECT_EQ(shown(*dialog), QStringLiteral("Default record"));
    // With an empty bank, Next has nothing to step to and the placeholder stays.
    QTest::mouseClick(button(*dialog, "nextButton"), Qt::LeftButton);
    EXPECT_EQ(shown(*dialog), QStringLiteral("Default record"));
}

TEST_F(ClipFixture, EscapeClosesFromTheTextBox)
{
    auto dialog = openDialog();
    dialog->show();
    auto* box = dialog->findChild<ExactTextEdit*>(QStringLiteral("clipBox"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Closing with Escape must not trigger a paste.
    EXPECT_TRUE(pasted.isEmpty());
}
