/*
 * Exercises the rollover-button dialog through its widgets. SetUp gives the platform two random
 * values and one known picture size, then opens the dialog. Each test then drives the line edits,
 * the two picture pickers and the Ready button as a user would. A picked path becomes a file
 * address and a short image name, and only the mouse-out pick asks for a picture size to fill
 * width and height. Ready writes a span with mouse handlers at the caret or selection and a
 * preloading script before the closing head tag, both as one undo step.
 */
#include "gui/markup_dialogfixture.h"
#include "markup/filepicker.h"
#include "markup/ui/rolloverdialog.h"
#include "platform/qt/qtservices.h"
#include "workspace/newpage.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>

namespace pagewick {
namespace {

// Colour the editor is expected to give both inserted pieces, checked at the start of the span and
// at the start of the script.
const QColor kRolloverColour(165, 156, 5);
// Exact button markup for fillExample: Image5 is the typed name, ver and out are the short names
// of the two picked pictures, and 88 by 31 is the size known for out.gif.
const QString kButton = QStringLiteral(
    "<span onMouseOver=\"Image5.src=ver.src;\" onMouseOut=\"Image5.src=out.src;\"><img "
    "src=\"file:///C:/web/out.gif\" name=\"Image5\" width=\"88\" height=\"31\" alt=\"Go\">"
    "</span>\r\n");
// Expected head script: one preloaded Image per picture, named by the short names and pointing at
// the same file addresses the pickers wrote, every line ended by CR LF and the whole led by one.
const QString kScript = QStringLiteral("\r\n"
                                       "<script language=\"JavaScript\">\r\n"
                                       "<!--\r\n"
                                       "// Preloading images\r\n"
                                       "var ver= new Image();\r\n"
                                       "ver.src=\"file:///C:/web/over.gif\";\r\n"
                                       "var out= new Image();\r\n"
                                       "out.src=\"file:///C:/web/out.gif\";\r\n"
                                       "//-->\r\n"
                                       "</script>\r\n");

class RolloverDialogTest : public DialogFixture<RolloverDialog> {
protected:
    void SetUp() override
    {
        // The base setup runs first, because the values set next must be in place when open()
        // builds the dialog.
        DialogFixture::SetUp();
        // Values in draw order: the opening below takes the first and shows Image5, and a later
        // open() takes the next and shows Image705.
        m_platform.random.values = {0.0059, 0.7055};
        // The one path with a known size, which the mouse-out picker copies into width and height.
        m_platform.pictures.known = {{QStringLiteral("C:/web/out.gif"), QSize(88, 31)}};
        // Snapshot count before anything is inserted, so the insert tests can require exactly one
        // more.
        m_snapshots = snapshots();
        open();
    }

    QString box(const char* name) { return find<QLineEdit>(name)->text(); }

    // The worked example: both pictures picked, the name and alt text typed.
    void fillExample()
    {
        // Typed rather than left to the random draw, so kButton still matches after a later open()
        // has drawn a different name.
        find<QLineEdit>("imageNameEdit")->setText(QStringLiteral("Image5"));
        pick("overImageButton", QStringLiteral("C:\\web\\over.gif"));
        pick("outImageButton", QStringLiteral("C:\\web\\out.gif"));
        find<QLineEdit>("altEdit")->setText(QStringLiteral("Go"));
    }

    int m_snapshots = 0;
};

TEST_F(RolloverDialogTest, OpensWithEmptyBoxesAndARandomImageName)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Rollover buttons"));
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    EXPECT_EQ(box("imageNameEdit"), QStringLiteral("Image5"));
    for (const char* name : {"overImageEdit", "outImageEdit", "widthEdit", "heightEdit", "altEdit"})
        EXPECT_TRUE(box(name).isEmpty()) << name;
    EXPECT_TRUE(find<QLabel>("imageNameLabel")->font().bold());
    EXPECT_TRUE(find<QLabel>("altLabel")->font().bold());
    EXPECT_EQ(find<QLabel>("altLabel")->text(), QStringLiteral("Alt"));
    EXPECT_EQ(find<QLabel>("widthLabel")->text(), QStringLiteral("width"));
    EXPECT_EQ(find<QLabel>("heightLabel")->text(), QStringLiteral("height"));
    EXPECT_TRUE(find<QPushButton>("readyButton")->isDefault());

    // A second opening draws the next value instead of keeping the first name.
    open();
    EXPECT_EQ(box("imageNameEdit"), QStringLiteral("Image705")) << "each opening draws anew";
}

TEST_F(RolloverDialogTest, PickersWriteFileAddressesNamesAndTheMouseOutSize)
{
    // Width is typed first to show that the mouse-over pick leaves it alone and asks for no size.
    find<QLineEdit>("widthEdit")->setText(QStringLiteral("7"));
    pick("overImageButton", QStringLiteral("C:\\web\\over.gif"));
    EXPECT_EQ(box("overImageEdit"), QStringLiteral("file:///C:/web/over.gif"));
    EXPECT_EQ(m_dialog->fields().overName, QStringLiteral("ver"));
    EXPECT_EQ(box("widthEdit"), QStringLiteral("7")) << "MouseOver never measures";
    EXPECT_TRUE(m_platform.pictures.asked.isEmpty());

    pick("outImageButton", QStringLiteral("C:\\web\\out.gif"));
    EXPECT_EQ(box("outImageEdit"), QStringLiteral("file:///C:/web/out.gif"));
    EXPECT_EQ(m_dialog->fields().outName, QStringLiteral("out"));
    // Only the mouse-out picture is measured, once, with its path in forward slashes.
    EXPECT_EQ(m_platform.pictures.asked, QStringList({"C:/web/out.gif"}));
    EXPECT_EQ(box("widthEdit"), QStringLiteral("88"));
    EXPECT_EQ(box("heightEdit"), QStringLiteral("31"));

    // A picture that cannot be measured still becomes the address and the name; the reason
    // is shown and width and height stay.
    EXPECT_TRUE(m_platform.messages.calls.isEmpty());
    // From here every size request fails with this reason.
    m_platform.pictures.failure = QStringLiteral("It is not a GIF, JPEG or PNG picture.");
    pick("outImageButton", QStringLiteral("/home/u/b1.png"));
    EXPECT_EQ(box("outImageEdit"), QStringLiteral("file:///home/u/b1.png"));
    EXPECT_EQ(m_dialog->fields().outName, QStringLiteral("/b1"));
    EXPECT_EQ(box("widthEdit"), QStringLiteral("88"));
    EXPECT_EQ(box("heightEdit"), QStringLiteral("31"));
    // The message holds the path as picked, not as an address, then the reason, on CR LF separated
    // lines.
    expectLastMessage(QStringLiteral("The size of the picture could not be read:\r\n"
                                     "/home/u/b1.png\r\nIt is not a GIF, JPEG or PNG picture."),
                      QStringLiteral("Error"), MsgIcon::Critical);

    // Typing an address renames nothing.
    find<QLineEdit>("overImageEdit")->setText(QStringLiteral("file:///C:/web/other.gif"));
    EXPECT_EQ(m_dialog->fields().overName, QStringLiteral("ver"));
}

TEST_F(RolloverDialogTest, RefusedOrCancelledPicturesChangeNothing)
{
    // Starts from the filled example so that any stray change would show in the compared fields.
    fillExample();
    const RolloverFields before = m_dialog->fields();
    for (const char* button : {"overImageButton", "outImageButton"}) {
        // A mixed-case .Gif and a .jpeg are refused, though lowercase .gif is taken in
        // fillExample.
        for (const char* refused : {"C:\\web\\x.Gif", "C:\\web\\x.jpeg"}) {
            pick(button, QLatin1String(refused));
            expectLastMessage(QStringLiteral("Format not supported !"), QStringLiteral("Open"),
                              MsgIcon::Critical);
        }
        // An empty optional stands for a cancelled picker.
        pick(button, std::nullopt);
    }
    // Two refusals per picker make four messages; the two cancels add none.
    EXPECT_EQ(m_platform.messages.calls.size(), 4);
    const RolloverFields after = m_dialog->fields();
    EXPECT_EQ(after.overAddress, before.overAddress);
    EXPECT_EQ(after.outAddress, before.outAddress);
    EXPECT_EQ(after.overName, before.overName);
    EXPECT_EQ(after.outName, before.outName);
    EXPECT_EQ(after.width, before.width);
    EXPECT_EQ(after.height, before.height);
}

TEST_F(RolloverDialogTest, RealPictureIsMeasuredFromItsFile)
{
    const QString path = m_folder.filePath(QStringLiteral("button.png"));
    QImage picture(40, 25, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(path, "PNG"));
    QtPictureSize real;
    // The Qt picture reader replaces the known sizes, and the open() that follows builds a dialog
    // with it, so width and height come from the file written above.
    m_services.pictures = &real;
    open();
    pick("outImageButton", path);
    EXPECT_EQ(box("widthEdit"), QStringLiteral("40"));
    EXPECT_EQ(box("heightEdit"), QStringLiteral("25"));

    // Not a picture at all, though named like one, and a named pipe: the address and the
    // name are taken, the reason is shown, and width and height stay.
    const QString fake = m_folder.filePath(QStringLiteral("notes.gif"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    const QString pipe = m_folder.filePath(QStringLiteral("pipe.gif"));
    // A FIFO with a .gif name; its expected reason names it as a named pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QList<QPair<QString, QString>> cases = {
        {fake, QStringLiteral("It is not a GIF, JPEG or PNG picture.")},
        {pipe, QStringLiteral("It is a named pipe, not a regular file.")},
    };
    // Each failure keeps the 40 by 25 measured above while the address and short name follow the
    // new path, checked with fileAddress and shortPictureName rather than literals.
    for (const auto& [path, reason] : cases) {
        pick("outImageButton", path);
        expectLastMessage("The size of the picture could not be read:\r\n" + path + "\r\n" + reason,
                          QStringLiteral("Error"), MsgIcon::Critical);
        EXPECT_EQ(box("outImageEdit"), fileAddress(path));
        EXPECT_EQ(m_dialog->fields().outName, shortPictureName(path));
        EXPECT_EQ(box("widthEdit"), QStringLiteral("40"));
        EXPECT_EQ(box("heightEdit"), QStringLiteral("25"));
    }
    EXPECT_EQ(m_platform.messages.calls.size(), 2);
}

TEST_F(RolloverDialogTest, CaretInTheBodyGetsTheButtonAndTheHeadGetsTheScript)
{
    const QString page = newPageTemplate();
    // Index just past the body tag and its line end; 8 is the length of "<body>\r\n".
    const int body = static_cast<int>(page.indexOf(QLatin1String("<body>\r\n")) + 8);
    const int head = static_cast<int>(page.indexOf(QLatin1String("</head>")));
    m_editor.editor->setCaretPosition(body);
    fillExample();
    click("readyButton");

    // The head tag lies before body, so inserting the button at body first leaves the head index
    // valid for the second insert.
    QString expected = page;
    expected.insert(body, kButton);
    expected.insert(head, kScript);
    EXPECT_EQ(text(), expected);
    EXPECT_TRUE(text().contains(QStringLiteral("</script>\r\n</head>")));
    EXPECT_EQ(colourOf(QStringLiteral("<span")), kRolloverColour);
    EXPECT_EQ(colourOf(QStringLiteral("<script")), kRolloverColour);
    // Both pieces count as a single undo step, and that history entry holds the combined text.
    EXPECT_EQ(snapshots(), m_snapshots + 1) << "one change for both pieces";
    EXPECT_EQ(m_workspace.historyEntry(snapshots()), expected);
    EXPECT_TRUE(m_workspace.current().changed);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(RolloverDialogTest, CaretOrSelectionInTheHeadStillPutsTheScriptBeforeTheTag)
{
    const QString page = newPageTemplate();
    const int head = static_cast<int>(page.indexOf(QLatin1String("</head>")));
    const int title = static_cast<int>(page.indexOf(QLatin1String("your title")));

    // Caret in the head, the button goes in before the tag and pushes it on.
    m_editor.editor->setCaretPosition(title);
    fillExample();
    click("readyButton");
    QString expected = page;
    // The title lies before the head tag, so the script goes in first; inserting the button first
    // would push the head tag on by the button's length.
    expected.insert(head, kScript);
    expected.insert(title, kButton);
    EXPECT_EQ(text(), expected);

    // A selection before the tag is replaced by the button; the tag moves by the difference.
    m_editor.editor->setWholeText(page);
    m_editor.editor->selectRange(title, title + 10); // "your title"
    // A fresh dialog, so the example is filled again and its typed name replaces the new random
    // one.
    open();
    fillExample();
    click("readyButton");
    expected = page;
    expected.insert(head, kScript);
    // Replacing the 10 characters at title, which lies before head, leaves the script at the head
    // index already used.
    expected.replace(title, 10, kButton);
    EXPECT_EQ(text(), expected);
}

TEST_F(RolloverDialogTest, ReadyWithTheHeadTagGoneDoesNothingAndStaysOpen)
{
    m_editor.editor->setWholeText(QStringLiteral("<body></body>"));
    const int snapshotsBefore = snapshots();
    click("readyButton");
    EXPECT_EQ(text(), QStringLiteral("<body></body>"));
    EXPECT_EQ(snapshots(), snapshotsBefore);
    EXPECT_TRUE(m_dialog->isVisible());
    // Ready refuses silently, with no message.
    EXPECT_TRUE(m_platform.messages.calls.isEmpty());
}

TEST_F(RolloverDialogTest, DefaultNamesFollowTheSameSequenceEveryRun)
{
    // Two separately built generators must give the same five numbers, each in [0, 1), so the
    // default names repeat from run to run.
    QtRandom first;
    QtRandom second;
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        const double a = first.next();
        EXPECT_EQ(a, second.next());
        EXPECT_GE(a, 0.0);
        EXPECT_LT(a, 1.0);
        names << defaultImageName(a);
    }
    // More than one distinct name among five shows the draws are not all equal.
    EXPECT_GT(QSet<QString>(names.begin(), names.end()).size(), 1) << "the numbers do vary";
}

} // namespace
} // namespace pagewick
