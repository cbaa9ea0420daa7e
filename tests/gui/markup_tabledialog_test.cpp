/*
 * Tests the table dialog in its two modes: New table builds a whole table at the caret, and Cell
 * mode adds an attribute run to the td tag before its closing bracket. SetUp puts "<td>x" in the
 * editor with the caret at 3, just before the bracket, records the snapshot count and opens the
 * dialog. Helpers gather each frame's controls to check which are enabled and which are shown.
 * Tests cover the defaults, switching modes, both kinds of insert as one change, rounding and
 * checking of the Rows and Cells/row counts on leaving a box and on Ready, Cancel, and the picture
 * pickers.
 */
#include "gui/markup_dialogfixture.h"
#include "markup/colornames.h"
#include "markup/ui/tabledialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pagewick {
namespace {

// Colour the long caption and the New table option are drawn in.
const QColor kRed(255, 0, 0);
const QString kWarning = QStringLiteral("Warning !");
// The two count warnings name the box at fault, so a test can tell which check fired.
const QString kRowsWarning = QStringLiteral("Rows: Please enter a positive number.");
const QString kCellsWarning = QStringLiteral("Cells: Please enter a positive number.");
// Opening tag for the defaults: border 0, padding and spacing 5, background Black, which is index
// 1 in colorNames().
const QString kDefaultTable
    = QStringLiteral("<table border=\"0\" cellpadding=\"5\" cellspacing=\"5\" bgcolor=\"Black\">");

class TableDialogTest : public DialogFixture<TableDialog> {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        m_editor.editor->setWholeText(QStringLiteral("<td>x"));
        // Caret 3 lies between "<td" and ">", where Cell mode puts its attributes and where New
        // table puts its whole table.
        m_editor.editor->setCaretPosition(3);
        m_snapshots = snapshots();
        open();
    }

    // Looks up each named widget in the order given.
    QList<QWidget*> controls(std::initializer_list<const char*> names)
    {
        QList<QWidget*> list;
        for (const char* name : names)
            list << find<QWidget>(name);
        return list;
    }
    // Every control of the Table frame, the frame itself included; enabled in New table mode and
    // disabled in Cell mode.
    QList<QWidget*> tableControls()
    {
        return controls({"tableFrame", "rowsLabel", "cellsLabel", "cellspacingLabel",
                         "cellpaddingLabel", "borderLabel", "rowsEdit", "cellsEdit",
                         "cellspacingEdit", "cellpaddingEdit", "borderEdit", "tableImageEdit",
                         "tableColourOption", "tableImageOption", "tableColourList",
                         "tableImageButton"});
    }
    // The Cell frame counterpart, enabled only in Cell mode.
    QList<QWidget*> cellControls()
    {
        return controls({"cellFrame", "alignLabel", "valignLabel", "cellColourOption",
                         "cellImageOption", "colspanCheck", "rowspanCheck", "alignList",
                         "valignList", "cellColourList", "cellImageEdit", "colspanEdit",
                         "rowspanEdit", "cellImageButton"});
    }
    void expectEnabled(const QList<QWidget*>& list, bool enabled)
    {
        for (QWidget* w : list)
            EXPECT_EQ(w->isEnabled(), enabled) << w->objectName().toStdString();
    }
    // Which of the controls that come and go are shown, in a fixed order.
    QString shown()
    {
        QString marks;
        for (QWidget* w :
             controls({"tableColourList", "tableImageEdit", "tableImageButton", "cellColourList",
                       "cellImageEdit", "cellImageButton", "colspanEdit", "rowspanEdit"}))
            marks += w->isVisible() ? u'1' : u'0';
        return marks;
    }

    void setBox(const char* name, const QString& value) { find<QLineEdit>(name)->setText(value); }

    // Moves the focus from one box to another as a click would, and lets any check that
    // waits for the event loop run.
    void moveFocus(const char* from, const char* to)
    {
        // Focusing the source first makes the second call a real focus change out of it, so its
        // check on leaving can fire.
        find<QWidget>(from)->setFocus(Qt::MouseFocusReason);
        find<QWidget>(to)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    void expectNothingInserted()
    {
        // The state every refused Ready must leave: the text as in SetUp, no new snapshot, and the
        // dialog still open.
        EXPECT_EQ(text(), QStringLiteral("<td>x"));
        EXPECT_EQ(snapshots(), m_snapshots);
        EXPECT_TRUE(m_dialog->isVisible());
    }

    int m_snapshots = 0;
};

TEST_F(TableDialogTest, OpensInNewTableModeWithItsDefaults)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Table maker"));
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowMaximizeButtonHint);

    EXPECT_TRUE(find<QRadioButton>("newTableOption")->isChecked());
    EXPECT_EQ(find<QRadioButton>("newTableOption")->text(), QStringLiteral("New table"));
    auto* caption = find<QLabel>("cellModeCaption");
    EXPECT_EQ(caption->text(),
              QStringLiteral("If you don't know how to manage your cells then select this "
                             "area,but before you get started exit this dialog , click the <td> "
                             "tag before the > (greater then) sign , then click the table maker "
                             "button and select this option."));
    EXPECT_TRUE(caption->wordWrap());
    // Taller than two lines of text, so the caption really wraps.
    EXPECT_GT(caption->height(), 2 * caption->fontMetrics().height()) << "wrapped over lines";
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), kRed);
    EXPECT_EQ(find<QRadioButton>("newTableOption")->palette().color(QPalette::ButtonText), kRed);

    QStringList frames;
    for (QGroupBox* frame : m_dialog->findChildren<QGroupBox*>())
        frames << frame->title();
    EXPECT_EQ(frames, QStringList({"Table", "Cell"}));
    const QList<QPair<const char*, const char*>> boxes{
        {"rowsEdit", "1"},        {"cellsEdit", "3"},  {"cellspacingEdit", "5"},
        {"cellpaddingEdit", "5"}, {"borderEdit", "0"}, {"tableImageEdit", ""},
        {"cellImageEdit", ""},    {"colspanEdit", ""}, {"rowspanEdit", ""}};
    for (const auto& [name, value] : boxes)
        EXPECT_EQ(find<QLineEdit>(name)->text(), QLatin1String(value)) << name;
    const QList<QPair<const char*, const char*>> labels{{"rowsLabel", "Rows"},
                                                        {"cellsLabel", "Cells/row"},
                                                        {"cellspacingLabel", "Cellspacing"},
                                                        {"cellpaddingLabel", "Cellpadding"},
                                                        {"borderLabel", "Border"},
                                                        {"alignLabel", "Align"},
                                                        {"valignLabel", "Valign"}};
    for (const auto& [name, value] : labels)
        EXPECT_EQ(find<QLabel>(name)->text(), QLatin1String(value)) << name;

    for (const char* list : {"tableColourList", "cellColourList"}) {
        auto* combo = find<QComboBox>(list);
        EXPECT_FALSE(combo->isEditable());
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        EXPECT_EQ(items, colorNames()) << list;
        EXPECT_EQ(combo->currentIndex(), 1) << list; // "Black"
    }
    EXPECT_EQ(find<QComboBox>("alignList")->currentText(), QStringLiteral("Center"));
    EXPECT_EQ(find<QComboBox>("alignList")->count(), 3);
    EXPECT_EQ(find<QComboBox>("valignList")->currentText(), QStringLiteral("Middle"));
    EXPECT_EQ(find<QComboBox>("valignList")->itemText(2), QStringLiteral("Bottom"));
    EXPECT_TRUE(find<QRadioButton>("tableColourOption")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("cellColourOption")->isChecked());

    expectEnabled(tableControls(), true);
    expectEnabled(cellControls(), false);
    // Both colour lists shown; picture boxes, pickers and span boxes hidden.
    EXPECT_EQ(shown(), QStringLiteral("10010000"));
    EXPECT_TRUE(find<QPushButton>("readyButton")->isDefault());
    EXPECT_EQ(find<QPushButton>("cancelButton")->text(), QStringLiteral("Cancel"));
}

TEST_F(TableDialogTest, ModeOptionsSwapTheFramesAndNeverChangeWhatIsShown)
{
    // Picking the table image first shows that switching modes keeps what each frame shows and
    // only enables or disables frames.
    click("tableImageOption");
    click("cellModeOption");
    EXPECT_TRUE(find<QRadioButton>("cellModeOption")->isChecked());
    expectEnabled(tableControls(), false);
    expectEnabled(cellControls(), true);
    EXPECT_EQ(shown(), QStringLiteral("01110000"));

    click("newTableOption");
    expectEnabled(tableControls(), true);
    expectEnabled(cellControls(), false);

    // The long caption chooses its option too.
    QTest::mouseClick(find<QLabel>("cellModeCaption"), Qt::LeftButton);
    EXPECT_TRUE(find<QRadioButton>("cellModeOption")->isChecked());
    expectEnabled(cellControls(), true);
    EXPECT_EQ(shown(), QStringLiteral("01110000"));
}

TEST_F(TableDialogTest, BackgroundOptionsAndSpanChecksShowAndHideTheirControls)
{
    click("tableImageOption");
    EXPECT_EQ(shown(), QStringLiteral("01110000"));
    click("tableColourOption");
    EXPECT_EQ(shown(), QStringLiteral("10010000"));

    click("cellModeOption");
    click("cellImageOption");
    // The table colour list returns from before, and the cell picture box and picker replace the
    // cell colour list.
    EXPECT_EQ(shown(), QStringLiteral("10001100"));
    click("colspanCheck");
    EXPECT_EQ(shown(), QStringLiteral("10001110"));
    click("rowspanCheck");
    EXPECT_EQ(shown(), QStringLiteral("10001111"));
    click("colspanCheck");
    click("cellColourOption");
    // Unchecking colspan hides its box while rowspan's stays, and the cell colour list comes back.
    EXPECT_EQ(shown(), QStringLiteral("10010001"));
    const QSize size = m_dialog->size();
    click("rowspanCheck");
    EXPECT_EQ(m_dialog->size(), size) << "showing and hiding never resizes the dialog";
}

TEST_F(TableDialogTest, ReadyInsertsTheDefaultTableAtTheCaretInColourAsOneChange)
{
    click("readyButton");
    // Drops "<td" (3 characters) from the front and ">x" (2) from the end, 5 in all, leaving the
    // text from "<table" to "</table>".
    const QString table = text().mid(3, text().size() - 5);
    EXPECT_TRUE(table.startsWith(kDefaultTable + QStringLiteral("\r\n")));
    EXPECT_TRUE(text().startsWith(QStringLiteral("<td<table")));
    EXPECT_TRUE(text().endsWith(QStringLiteral("</table>>x")));
    // With the default one row of three cells, the table text holds exactly 12 CR LF pairs.
    EXPECT_EQ(table.count(QStringLiteral("\r\n")), 12);
    EXPECT_TRUE(table.contains(QStringLiteral("Row #1 Cell #3 Enter your code here")));
    EXPECT_EQ(colourOf(kDefaultTable), QColor(253, 53, 18));
    // The caret ends right after the table, before the remaining ">x".
    EXPECT_EQ(m_editor.editor->caretPosition(), text().size() - 2);
    EXPECT_EQ(snapshots(), m_snapshots + 1);
    EXPECT_EQ(m_workspace.historyEntry(snapshots()), text());
    EXPECT_TRUE(m_workspace.current().changed);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(TableDialogTest, CellModeInsertsTheAttributeRunBeforeTheClosingBracket)
{
    m_editor.editor->setWholeText(QStringLiteral("<td>x"));
    m_editor.editor->setCaretPosition(3);
    click("cellModeOption");
    setBox("rowsEdit", QStringLiteral("abc")); // not in use: never read
    click("colspanCheck");
    setBox("colspanEdit", QStringLiteral("2"));
    click("rowspanCheck");
    setBox("rowspanEdit", QStringLiteral("3"));
    find<QComboBox>("alignList")->setCurrentText(QStringLiteral("Right"));
    find<QComboBox>("cellColourList")->setCurrentText(QStringLiteral("Navy"));
    click("readyButton");
    // The run starts with a space and gives spans, background, align and valign in that order;
    // valign keeps its Middle default.
    EXPECT_EQ(text(),
              QStringLiteral("<td colspan=\"2\" rowspan=\"3\" bgcolor=\"Navy\" "
                             "align=\"Right\" valign=\"Middle\">x"));
    EXPECT_EQ(colourOf(QStringLiteral(" colspan")), QColor(253, 53, 18));
    EXPECT_TRUE(m_platform.messages.calls.isEmpty());
    EXPECT_EQ(snapshots(), m_snapshots + 1);
}

TEST_F(TableDialogTest, RowsWithAFractionRoundHalfToEven)
{
    struct Case {
        const char* rows;
        int expectedRows;
    };
    // 2.5 rounds to 2 and 3.5 to 4, each to the even neighbour; 2.6 with blanks around it rounds
    // to 3, so the blanks are accepted.
    for (const Case c : {Case{"2.5", 2}, Case{"3.5", 4}, Case{" 2.6 ", 3}}) {
        // Each case starts from an empty document and a freshly opened dialog.
        m_editor.editor->setWholeText(QString());
        open();
        setBox("rowsEdit", QLatin1String(c.rows));
        setBox("cellsEdit", QStringLiteral("1"));
        // Leaving the rows box runs its check, which these fractions pass with no message.
        moveFocus("rowsEdit", "cellsEdit");
        click("readyButton");
        EXPECT_EQ(text().count(QStringLiteral("<tr>")), c.expectedRows) << c.rows;
        // The last row's label carries the rounded count.
        EXPECT_TRUE(text().contains(QStringLiteral("Row #%1 Cell #1").arg(c.expectedRows)));
    }
    EXPECT_TRUE(m_platform.messages.calls.isEmpty());
}

TEST_F(TableDialogTest, LeavingACountThatIsNotPositiveWarnsAndKeepsTheFocus)
{
    struct Case {
        const char* box;
        const char* value;
        // A reference is enough because it binds to the warning constants, which outlive the cases
        // array.
        const QString& warning;
    };
    const Case cases[] = {{"rowsEdit", "0", kRowsWarning},
                          {"rowsEdit", "-2", kRowsWarning},
                          {"cellsEdit", "abc", kCellsWarning},
                          {"cellsEdit", "", kCellsWarning}};
    for (const Case& c : cases) {
        setBox(c.box, QLatin1String(c.value));
        // Leaving a failing box shows its warning and the focus returns to that box.
        moveFocus(c.box, "borderEdit");
        expectLastMessage(c.warning, kWarning, MsgIcon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(c.box)) << c.box << c.value;
        // A valid value is put back so the box passes when the next case moves the focus again.
        setBox(c.box, QStringLiteral("1"));
    }
    EXPECT_EQ(m_platform.messages.calls.size(), 4);

    // Positive numbers, fractions included, pass; the other boxes are never checked.
    setBox("rowsEdit", QStringLiteral("0.5"));
    setBox("cellspacingEdit", QStringLiteral("-1"));
    moveFocus("rowsEdit", "cellspacingEdit");
    moveFocus("cellspacingEdit", "borderEdit");
    EXPECT_EQ(m_platform.messages.calls.size(), 4);
}

TEST_F(TableDialogTest, ReadyRefusesCountsItCannotBuildAndInsertsNothing)
{
    struct Case {
        const char* rows;
        const char* cells;
        QString warning;
        const char* focus;
    };
    // Each case pairs the warning with the box that gets the focus back; for the product check
    // that is rows, and 1000 × 101 = 101000 is just over the 100000 limit.
    const Case cases[] = {
        {"12abc", "3", kRowsWarning, "rowsEdit"}, // passed the focus check, yet no number
        {"0", "3", kRowsWarning, "rowsEdit"},     // Ready pressed with Enter from the box
        {"40000", "1", kRowsWarning, "rowsEdit"}, // past 16 bits
        {"2", "1e9", kCellsWarning, "cellsEdit"},
        {"32767", "32767",
         QStringLiteral("Rows x Cells/row: a table can have at most 100000 cells."), "rowsEdit"},
        {"1000", "101", QStringLiteral("Rows x Cells/row: a table can have at most 100000 cells."),
         "rowsEdit"},
    };
    for (const Case& c : cases) {
        setBox("rowsEdit", QLatin1String(c.rows));
        setBox("cellsEdit", QLatin1String(c.cells));
        // The focus waits in a box that is not checked, so only Ready's own check can warn.
        find<QWidget>("borderEdit")->setFocus();
        click("readyButton");
        // Lets the focus hand-back take effect before the focus widget is compared.
        QCoreApplication::processEvents();
        expectLastMessage(c.warning, kWarning, MsgIcon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>(c.focus)) << c.rows << c.cells;
        expectNothingInserted();
    }
    // Each refused Ready adds exactly one warning.
    EXPECT_EQ(m_platform.messages.calls.size(), std::size(cases)) << "one warning each";

    // The largest table that fits goes in.
    setBox("rowsEdit", QStringLiteral("1000"));
    setBox("cellsEdit", QStringLiteral("100"));
    click("readyButton");
    EXPECT_EQ(text().count(QStringLiteral("<td>")), 100000);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(TableDialogTest, CancelLeavesTheDocumentAsItWas)
{
    setBox("rowsEdit", QStringLiteral("0"));
    // The press on Cancel takes the focus a moment before its release.
    moveFocus("rowsEdit", "cancelButton");
    // Moving onto Cancel with rows at 0 shows no warning.
    EXPECT_TRUE(m_platform.messages.calls.isEmpty());
    click("cancelButton");
    // Pending events run so any delayed check would already have warned before the asserts.
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_EQ(text(), QStringLiteral("<td>x"));
    EXPECT_EQ(snapshots(), m_snapshots);
    EXPECT_TRUE(m_platform.messages.calls.isEmpty());
}

TEST_F(TableDialogTest, PickersPutTheChosenPictureIntoTheirFrameUnchanged)
{
    click("tableImageOption");
    auto* tableBox = find<QLineEdit>("tableImageEdit");
    pick("tableImageButton", QStringLiteral("C:\\web\\bg.GIF"));
    EXPECT_EQ(tableBox->text(), QStringLiteral("C:/web/bg.GIF"));
    ASSERT_EQ(m_platform.files.calls.size(), 1);
    // The filter lists All Files first, then each picture type, with every label and its pattern
    // separated by a bar.
    EXPECT_EQ(m_platform.files.calls[0].filter,
              QStringLiteral("All Files(*.*)|*.*|GIF Files(*.gif)|*.gif|JPG Files(*.jpg)|*.jpg|"
                             "PNG Files(*.png)|*.png"));
    EXPECT_EQ(m_platform.files.calls[0].startFolder, m_folder.path());

    // .Gif and .jpeg are refused, though upper-case .GIF was taken above, and the box keeps the
    // earlier picture.
    for (const char* refused : {"C:\\web\\bg.Gif", "/home/u/photo.jpeg"}) {
        pick("tableImageButton", QLatin1String(refused));
        expectLastMessage(QStringLiteral("Format not supported !"), QStringLiteral("Open"),
                          MsgIcon::Critical);
        EXPECT_EQ(tableBox->text(), QStringLiteral("C:/web/bg.GIF")) << refused;
    }
    pick("tableImageButton", std::nullopt);
    EXPECT_EQ(m_platform.messages.calls.size(), 2) << "cancelling is silent";
    EXPECT_EQ(tableBox->text(), QStringLiteral("C:/web/bg.GIF"));

    click("readyButton");
    // In New table mode the picture becomes the table tag's background attribute.
    EXPECT_TRUE(text().contains(QStringLiteral(" background=\"C:/web/bg.GIF\">\r\n")));

    open();
    click("cellModeOption");
    click("cellImageOption");
    // A path with forward slashes goes into the cell picture box unchanged.
    pick("cellImageButton", QStringLiteral("/home/u/pics/cell.png"));
    EXPECT_EQ(find<QLineEdit>("cellImageEdit")->text(), QStringLiteral("/home/u/pics/cell.png"));
    EXPECT_EQ(find<QLineEdit>("tableImageEdit")->text(), QString()) << "a new dialog starts over";
}

} // namespace
} // namespace pagewick
