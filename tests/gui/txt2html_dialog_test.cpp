/*
 * Drives the text-to-HTML dialog with real mouse clicks and key presses on a scripted platform,
 * and checks its controls, its file pickers, its error messages and the HTML it hands back. Each
 * test gets a fresh temporary folder, a FakePlatform rooted in it, and a shown dialog built from
 * that platform's services. The fixture's helpers find children by object name and click them. To
 * pick a file, a test queues the picker's answer before it presses the picker button. The platform
 * records every file dialog and message box call, so tests read those lists to see what the dialog
 * asked and said, while result(), outcome() and isVisible() show whether Ready accepted.
 */
#include "fakes/fakeservices.h"
#include "markup/colornames.h"
#include "txt2html/ui/texttohtmldialog.h"
#include "support/qtprinters.h"
#include "unit/workspace_hostilefiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pagewick {
namespace {

using fakes::FakePlatform;

// Caption colours of an option pair: the tests expect the checked option's caption in kRed and its
// partner's in kBlue after every click.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
// The message Ready shows when no readable file is chosen; the refusal test below keeps its first
// line but expects a specific reason in place of the second.
const QString kErrorText = QStringLiteral(
    "An error occured when I tryed to open the text file\r\nMake sure that your file exists !");

// PAGEWICK_TEST_DATA must expand to a string literal for the literal concatenation to compile;
// fixture("utf8.txt") gives "<data>/txt2html/utf8.txt".
QString fixture(const char* name)
{
    return QStringLiteral(PAGEWICK_TEST_DATA "/txt2html/") + QLatin1String(name);
}

class TextToHtmlDialogTest : public ::testing::Test {
protected:
    // The platform is rooted in the temporary folder, which is why the pickers' startFolder is
    // expected to equal m_folder.path(). The dialog is shown so that clicks reach it and
    // isVisible() can tell whether it closed.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_platform = std::make_unique<FakePlatform>(m_folder.path());
        m_services = m_platform->services();
        m_dialog = std::make_unique<TextToHtmlDialog>(m_services);
        m_dialog->show();
    }

    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only compile in functions
    // returning void. A missing child is therefore reported with its name, and null is returned.
    template <typename W> W* find(const char* name)
    {
        W* w = m_dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Clicks near the left edge: a check box or option answers only on its box and caption,
    // not on the empty rest of its row.
    void click(const char* name)
    {
        QAbstractButton* button = find<QAbstractButton>(name);
        // The click lands 6 pixels from the left at half the height, so a 20-pixel-high box is
        // clicked at (6, 10).
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Picks a file through the text-file picker, answering the dialog with path.
    void pickText(const QString& path)
    {
        // The answer must be queued before the click, because the picker that the click opens
        // consumes it.
        m_platform->files.answers.push_back(path);
        click("textFileButton");
    }

    QColor caption(const char* option)
    {
        // The dialog shows an option's state by the WindowText role of its palette, so that role
        // is what is compared against kRed and kBlue.
        return find<QRadioButton>(option)->palette().color(QPalette::WindowText);
    }

    // Every control that follows "new page".
    QList<QWidget*> pageControls()
    {
        // The nine controls named here plus the frames and labels found by their text must add up
        // to 14. A renamed frame title or colour caption changes that count and fails the check.
        QList<QWidget*> list;
        for (const char* name :
             {"titleEdit", "backgroundImageEdit", "backgroundImageButton", "backgroundColourList",
              "textColourList", "linkColourList", "visitedLinkColourList", "colourBackgroundOption",
              "imageBackgroundOption"})
            list << find<QWidget>(name);
        // Of the dialog's six frames, only the two whose titles match belong to the new-page
        // settings.
        for (QGroupBox* frame : m_dialog->findChildren<QGroupBox*>())
            if (frame->title() == QLatin1String("Page Title")
                || frame->title() == QLatin1String("Page Design"))
                list << frame;
        for (QLabel* label : m_dialog->findChildren<QLabel*>())
            if (label->text().endsWith(QLatin1String("color")))
                list << label;
        EXPECT_EQ(list.size(), 14);
        return list;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<FakePlatform> m_platform;
    Services m_services;
    std::unique_ptr<TextToHtmlDialog> m_dialog;
};

TEST_F(TextToHtmlDialogTest, OpensWithItsDefaults)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Text to HTML"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowMaximizeButtonHint);

    QStringList frames;
    for (QGroupBox* frame : m_dialog->findChildren<QGroupBox*>())
        frames << frame->title();
    // Sorting the titles makes the check independent of the order in which the frames were
    // created.
    frames.sort();
    EXPECT_EQ(frames,
              QStringList({"Detect", "Formatting", "Mode", "Page Design", "Page Title",
                           "Select your text file"}));

    EXPECT_TRUE(find<QLineEdit>("textFileEdit")->text().isEmpty());
    EXPECT_TRUE(find<QLineEdit>("textFileEdit")->isReadOnly());
    EXPECT_EQ(find<QCheckBox>("newPageCheck")->text(),
              QStringLiteral("I want a new HTML page containing my text file."));
    EXPECT_FALSE(find<QCheckBox>("newPageCheck")->isChecked());
    EXPECT_EQ(find<QCheckBox>("detectLinksCheck")->text(),
              QStringLiteral("I want to detect hyperlinks."));
    EXPECT_FALSE(find<QCheckBox>("detectLinksCheck")->isChecked());
    EXPECT_EQ(find<QRadioButton>("simpleParagraphOption")->text(),
              QStringLiteral("Simple <p></p>"));
    EXPECT_EQ(find<QRadioButton>("asTypedOption")->text(),
              QStringLiteral("I want to leave the text exactly as I typed it."));
    EXPECT_TRUE(find<QRadioButton>("asTypedOption")->isChecked());
    EXPECT_EQ(find<QRadioButton>("colourBackgroundOption")->text(), QStringLiteral("BGColor"));
    EXPECT_EQ(find<QRadioButton>("imageBackgroundOption")->text(), QStringLiteral("BGImage"));
    EXPECT_TRUE(find<QRadioButton>("colourBackgroundOption")->isChecked());
    EXPECT_EQ(caption("asTypedOption"), kRed);
    EXPECT_EQ(caption("simpleParagraphOption"), kBlue);
    EXPECT_EQ(caption("colourBackgroundOption"), kRed);
    EXPECT_EQ(caption("imageBackgroundOption"), kBlue);

    auto* align = find<QComboBox>("alignmentList");
    EXPECT_EQ(align->currentText(), QStringLiteral("left"));
    EXPECT_EQ(align->count(), 3);
    // Alignment applies only to the simple paragraph mode, and "as typed" is the default, so the
    // list starts disabled.
    EXPECT_FALSE(align->isEnabled());
    const QList<QPair<const char*, const char*>> colours = {{"backgroundColourList", "White"},
                                                            {"textColourList", "Black"},
                                                            {"linkColourList", "Blue"},
                                                            {"visitedLinkColourList", "Red"}};
    // Each colour list must hold exactly colorNames(), in the same order, and start on its own
    // default.
    for (const auto& [name, colour] : colours) {
        auto* combo = find<QComboBox>(name);
        EXPECT_EQ(combo->currentText(), QLatin1String(colour)) << name;
        QStringList items;
        for (int k = 0; k < combo->count(); ++k)
            items << combo->itemText(k);
        EXPECT_EQ(items, colorNames()) << name;
    }
    // With new page unchecked, every page control is off, including both background options.
    for (QWidget* w : pageControls())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    auto* ready = find<QPushButton>("readyButton");
    EXPECT_EQ(ready->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(ready->isDefault());
    EXPECT_EQ(find<QPushButton>("cancelButton")->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(m_dialog->settings().alignment, ConversionOptions().alignment);
}

TEST_F(TextToHtmlDialogTest, OptionsAndNewPageSetTheControlStates)
{
    // The first click turns new page on; the click further down turns it off again and must
    // disable everything once more.
    click("newPageCheck");
    for (QWidget* w : pageControls())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

    // The image option enables the image path and its button and disables the colour list; the
    // colour option reverses this.
    click("imageBackgroundOption");
    EXPECT_FALSE(find<QWidget>("backgroundColourList")->isEnabled());
    EXPECT_TRUE(find<QWidget>("backgroundImageEdit")->isEnabled());
    EXPECT_TRUE(find<QWidget>("backgroundImageButton")->isEnabled());
    EXPECT_EQ(caption("imageBackgroundOption"), kRed);
    EXPECT_EQ(caption("colourBackgroundOption"), kBlue);

    click("colourBackgroundOption");
    EXPECT_TRUE(find<QWidget>("backgroundColourList")->isEnabled());
    EXPECT_FALSE(find<QWidget>("backgroundImageEdit")->isEnabled());
    EXPECT_FALSE(find<QWidget>("backgroundImageButton")->isEnabled());
    EXPECT_EQ(caption("colourBackgroundOption"), kRed);
    EXPECT_EQ(caption("imageBackgroundOption"), kBlue);

    click("newPageCheck");
    for (QWidget* w : pageControls())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    // Choosing the simple paragraph mode is what enables the alignment list.
    click("simpleParagraphOption");
    EXPECT_TRUE(find<QWidget>("alignmentList")->isEnabled());
    EXPECT_EQ(caption("simpleParagraphOption"), kRed);
    EXPECT_EQ(caption("asTypedOption"), kBlue);
    click("asTypedOption");
    EXPECT_FALSE(find<QWidget>("alignmentList")->isEnabled());
    EXPECT_EQ(caption("asTypedOption"), kRed);
    EXPECT_EQ(caption("simpleParagraphOption"), kBlue);
}

TEST_F(TextToHtmlDialogTest, TextFilePickerTakesOnlyTxtOrTXT)
{
    auto* box = find<QLineEdit>("textFileEdit");
    // An upper-case ".TXT" is accepted, while the loop below refuses ".Txt". The two cases show
    // that only the all-lower and all-upper forms pass.
    pickText(QStringLiteral("C:\\notes\\a.TXT"));
    EXPECT_EQ(box->text(), QStringLiteral("C:\\notes\\a.TXT"));
    ASSERT_EQ(m_platform->files.calls.size(), 1);
    const auto& call = m_platform->files.calls.front();
    EXPECT_EQ(call.kind, FileDialogKind::Open);
    // The filter holds caption/pattern pairs separated by '|', and entry 1 is expected to be
    // preselected.
    EXPECT_EQ(call.filter, QStringLiteral("All Files(*.*)|*.*|Text Files(*.txt)|*.txt"));
    EXPECT_EQ(call.selectedEntry, 1);
    EXPECT_EQ(call.startFolder, m_folder.path());
    EXPECT_TRUE(m_platform->messages.calls.isEmpty());

    for (const char* refused : {"/home/u/b.Txt", "/home/u/b.text"}) {
        pickText(QLatin1String(refused));
        ASSERT_FALSE(m_platform->messages.calls.isEmpty()) << refused;
        const auto& message = m_platform->messages.calls.back();
        EXPECT_EQ(message.text, QStringLiteral("This is not a text file !"));
        EXPECT_EQ(message.caption, QStringLiteral("Open"));
        EXPECT_EQ(message.icon, MsgIcon::Critical);
        EXPECT_EQ(message.buttons, MsgButtons::Ok);
        // A refused pick leaves the earlier accepted path in the box.
        EXPECT_EQ(box->text(), QStringLiteral("C:\\notes\\a.TXT"));
    }

    // The message count is taken first so that the cancelled pick can be shown to add no message.
    const qsizetype messages = m_platform->messages.calls.size();
    click("textFileButton"); // no answer queued: the user cancels
    EXPECT_EQ(m_platform->messages.calls.size(), messages);
    EXPECT_EQ(box->text(), QStringLiteral("C:\\notes\\a.TXT"));
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(TextToHtmlDialogTest, ImagePickerWritesAFileAddress)
{
    // The image picker button is enabled only when new page and the image background are both on.
    click("newPageCheck");
    click("imageBackgroundOption");
    auto* box = find<QLineEdit>("backgroundImageEdit");
    m_platform->files.answers.push_back(QStringLiteral("C:\\web\\bg.gif"));
    click("backgroundImageButton");
    EXPECT_EQ(box->text(), QStringLiteral("file:///C:/web/bg.gif"));
    ASSERT_EQ(m_platform->files.calls.size(), 1);
    EXPECT_EQ(m_platform->files.calls.front().filter,
              QStringLiteral("All Files(*.*)|*.*|GIF Files(*.gif)|*.gif|JPG Files(*.jpg)|*.jpg|"
                             "PNG Files(*.png)|*.png"));
    EXPECT_EQ(m_platform->files.calls.front().selectedEntry, 1);
    EXPECT_EQ(m_platform->files.calls.front().startFolder, m_folder.path());

    // ".jpeg" is refused even though ".jpg" is in the filter, and the box keeps the earlier URL.
    m_platform->files.answers.push_back(QStringLiteral("C:\\web\\photo.jpeg"));
    click("backgroundImageButton");
    ASSERT_EQ(m_platform->messages.calls.size(), 1);
    EXPECT_EQ(m_platform->messages.calls.front().text, QStringLiteral("Format not supported !"));
    EXPECT_EQ(m_platform->messages.calls.front().caption, QStringLiteral("Open"));
    EXPECT_EQ(m_platform->messages.calls.front().icon, MsgIcon::Critical);
    EXPECT_EQ(box->text(), QStringLiteral("file:///C:/web/bg.gif"));

    m_platform->files.answers.push_back(QStringLiteral("/home/u/pics/bg.PNG"));
    click("backgroundImageButton");
    EXPECT_EQ(box->text(), QStringLiteral("file:///home/u/pics/bg.PNG"));
}

TEST_F(TextToHtmlDialogTest, ReadyWithoutAReadableFileShowsTheErrorAndStaysOpen)
{
    // The settings made here must survive both failed Ready presses. The first press has no file,
    // and the second has a path that does not exist; both give the same error.
    click("simpleParagraphOption");
    find<QComboBox>("alignmentList")->setCurrentText(QStringLiteral("right"));
    click("readyButton"); // no file chosen
    pickText(m_folder.filePath(QStringLiteral("missing.txt")));
    click("readyButton");

    ASSERT_EQ(m_platform->messages.calls.size(), 2);
    for (const auto& message : m_platform->messages.calls) {
        EXPECT_EQ(message.text, kErrorText);
        EXPECT_EQ(message.caption, QStringLiteral("Error"));
        EXPECT_EQ(message.icon, MsgIcon::Critical);
        EXPECT_EQ(message.buttons, MsgButtons::Ok);
    }
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(find<QRadioButton>("simpleParagraphOption")->isChecked());
    EXPECT_EQ(find<QComboBox>("alignmentList")->currentText(), QStringLiteral("right"));
}

// The text file is read as Open reads a page: only a regular file, never waiting on a pipe,
// and never one too large to edit. A file that is there gets its real reason, not the advice
// to make sure that it exists.
TEST_F(TextToHtmlDialogTest, ReadyRefusesWhatIsNotAReadableTextFileAndSaysWhy)
{
    // make creates the entry at the given path and returns false if it could not, which stops the
    // case. needsPermissions marks the cases that depend on file mode bits.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
        QString reason;
        bool needsPermissions = false;
    };
    const QList<Case> cases = {
        {"folder", [](const QString& p) { return QDir().mkdir(p); },
         QStringLiteral("It is a folder, not a file.")},
        {"pipe", hostile::makePipe, QStringLiteral("It is a named pipe, not a regular file.")},
        {"device", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); },
         QStringLiteral("It is a device, not a regular file.")},
        // Sparse: the size is all that is looked at.
        {"huge",
         [](const QString& p) {
             QFile f(p);
             // Resizing to 100 × 1024 × 1024 = 104,857,600 bytes is shown as "100.0 MB", so a MB
             // here is 1024 × 1024 bytes, against the 64.0 MB limit.
             return f.open(QIODevice::WriteOnly) && f.resize(100 * 1024 * 1024);
         },
         QStringLiteral("The file is too large to edit: it holds 100.0 MB, and files of up to "
                        "64.0 MB can be edited.")},
        {"unreadable",
         [](const QString& p) {
             QFile f(p);
             // Four bytes are written, then mode 0200 leaves the owner only write access, so
             // opening the file for reading fails with "Permission denied".
             return f.open(QIODevice::WriteOnly) && f.write("text") == 4
                 && hostile::setMode(p, 0200);
         },
         QStringLiteral("Permission denied"), true},
    };
    click("simpleParagraphOption");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Where hostile::filePermissionsApply() reports false, the case is printed as not run
        // instead of failing.
        if (c.needsPermissions && !hostile::filePermissionsApply()) {
            std::printf("[   NOTE   ] case \"%s\" not run: %s\n", c.name, hostile::kNoPermissions);
            continue;
        }
        // Each case gets its own file name, so cases never collide inside the shared folder.
        const QString path = m_folder.filePath(QLatin1String(c.name) + QStringLiteral(".txt"));
        ASSERT_TRUE(c.make(path));
        // Clearing the calls lets each case expect exactly one message, its own.
        m_platform->messages.calls.clear();
        pickText(path);
        click("readyButton");
        ASSERT_EQ(m_platform->messages.calls.size(), 1);
        EXPECT_EQ(m_platform->messages.calls.front().text,
                  QStringLiteral("An error occured when I tryed to open the text file\r\n")
                      + c.reason);
        EXPECT_EQ(m_platform->messages.calls.front().caption, QStringLiteral("Error"));
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_TRUE(find<QRadioButton>("simpleParagraphOption")->isChecked());
    }
}

// A file far past the 32,767 characters at which the escaping pass used to fail.
TEST_F(TextToHtmlDialogTest, ReadyConvertsALongTextFile)
{
    QFile file(m_folder.filePath(QStringLiteral("long.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 40 × 1024 / 7 is 5,851 in integer division, so 5,851 seven-byte lines make 40,957 bytes.
    // Each "a b&c\r\n" line is expected to turn into "a&nbsp;b&amp;c<br>\n" inside a left-aligned
    // paragraph.
    file.write(QByteArray("a b&c\r\n").repeated(40 * 1024 / 7));
    file.close();
    pickText(file.fileName());
    click("simpleParagraphOption");
    click("readyButton");
    EXPECT_TRUE(m_platform->messages.calls.isEmpty());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog->outcome().text,
              QStringLiteral("<p align=\"left\">\r\n")
                  + QStringLiteral("a&nbsp;b&amp;c<br>\n").repeated(40 * 1024 / 7)
                  + QStringLiteral("\r\n</p>\r\n"));
}

TEST_F(TextToHtmlDialogTest, ReadyConvertsAWindows1252FileAsTyped)
{
    pickText(fixture("cp1252.txt"));
    // Page settings are ignored while new page is off.
    click("newPageCheck");
    find<QLineEdit>("titleEdit")->setText(QStringLiteral("Unused"));
    click("newPageCheck");
    click("readyButton");
    EXPECT_TRUE(m_platform->messages.calls.isEmpty());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    // An accepted Ready also hides the dialog.
    EXPECT_FALSE(m_dialog->isVisible());
    const ConverterOutcome outcome = m_dialog->outcome();
    EXPECT_FALSE(outcome.newPage);
    // In the "as typed" mode the text goes between <pre> tags unescaped. The expected text shows
    // é, è and € decoded from the Windows-1252 file, and '&' left raw.
    EXPECT_EQ(outcome.text,
              QStringLiteral("<pre>\r\nCaf\u00e9 & cr\u00e8me 5\u20ac\r\nsecond "
                             "line\r\n\r\n</pre>\r\n"));
}

TEST_F(TextToHtmlDialogTest, ReadyEscapesAWindows1252FileInACentredParagraph)
{
    pickText(fixture("cp1252.txt"));
    click("simpleParagraphOption");
    find<QComboBox>("alignmentList")->setCurrentText(QStringLiteral("center"));
    click("readyButton");
    ASSERT_EQ(m_dialog->result(), QDialog::Accepted);
    // In paragraph mode é and è become named entities and spaces become &nbsp;, while € stays a
    // plain character.
    EXPECT_EQ(m_dialog->outcome().text,
              QStringLiteral("<p align=\"center\">\r\nCaf&eacute;&nbsp;&amp;&nbsp;cr&egrave;me"
                             "&nbsp;5\u20ac<br>\nsecond&nbsp;line<br>\n\r\n</p>\r\n"));
}

// The file's lines end in LF: each is a line end, as CR LF is.
TEST_F(TextToHtmlDialogTest, ReadyDetectsLinksInAUtf8File)
{
    pickText(fixture("utf8.txt"));
    click("simpleParagraphOption");
    click("detectLinksCheck");
    click("readyButton");
    ASSERT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(
        m_dialog->outcome().text,
        QStringLiteral("<p align=\"left\">\r\n&Uuml;berblick: see <a href=\"www.example.org\">"
                       "www.example.org</a> now<br>\nn&auml;chste Zeile<br>\n\r\n</p>\r\n"));
}

// The image background is chosen but no image is picked, and no title is typed. The head therefore
// has an empty TITLE and the body background="", with link and vlink at their Blue and Red
// defaults.
TEST_F(TextToHtmlDialogTest, NewPageWithAnImageBackgroundAndNoTitle)
{
    pickText(fixture("utf8.txt"));
    click("newPageCheck");
    click("imageBackgroundOption");
    find<QComboBox>("textColourList")->setCurrentText(QStringLiteral("Navy"));
    click("readyButton");
    ASSERT_EQ(m_dialog->result(), QDialog::Accepted);
    const ConverterOutcome outcome = m_dialog->outcome();
    EXPECT_TRUE(outcome.newPage);
    // The body uses the default "as typed" mode and has link detection off, so the address stays
    // plain text.
    const QString body = QStringLiteral(
        "<pre>\r\n\u00dcberblick: see www.example.org now\r\nn\u00e4chste Zeile\r\n\r\n</pre>\r\n");
    EXPECT_EQ(outcome.text,
              QStringLiteral(
                  "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                  "<HTML>\r\n<HEAD>\r\n"
                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
                  "<TITLE></TITLE>\r\n"
                  "<META name=\"description\" content=\"Personal page\">\r\n"
                  "<META name=\"author\" content=\"Quillet v2.5\">\r\n"
                  "</head>\r\n"
                  "<body background=\"\" text=\"Navy\" link=\"Blue\" vlink=\"Red\">\r\n")
                  + body + QStringLiteral("\r\n</body>\r\n</html>\r\n"));
}

TEST_F(TextToHtmlDialogTest, CancelAndEscapeCloseWithoutAnOutcome)
{
    // Cancelling even after a valid file was picked leaves the outcome empty.
    pickText(fixture("cp1252.txt"));
    click("cancelButton");
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(m_dialog->outcome().text.isEmpty());

    // A second dialog on the same services is needed because the first one is already closed.
    // Escape is then expected to reject it without any message.
    TextToHtmlDialog second(m_services);
    second.show();
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_EQ(second.result(), QDialog::Rejected);
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(m_platform->messages.calls.isEmpty());
}

TEST_F(TextToHtmlDialogTest, EnterPressesReady)
{
    // Return activates the default Ready button; with no file picked, this gives the single Error
    // message and the dialog stays open.
    QTest::keyClick(m_dialog.get(), Qt::Key_Return);
    ASSERT_EQ(m_platform->messages.calls.size(), 1);
    EXPECT_EQ(m_platform->messages.calls.front().caption, QStringLiteral("Error"));
    EXPECT_TRUE(m_dialog->isVisible());
}

} // namespace
} // namespace pagewick
