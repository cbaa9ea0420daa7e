/*
 * Tests the picture tag dialog against a MarkupTargetHost, which supplies an editor, a workspace
 * and a scripted platform whose file picker takes its answers from a queue and whose message boxes
 * are recorded. Each test works the dialog's controls by object name, then usually presses Ready
 * and checks the inserted tag, the caret, the colour and the history. A picture is picked by
 * queueing the picker's answer and then clicking the picker button, so the answer must be queued
 * first. Measuring goes through the fake picture service unless a test puts the real QtPictureSize
 * reader into Services. The last test runs the real reader on a named pipe on its own thread,
 * under a time limit.
 */
#include "markup/ui/imagedialog.h"
#include "platform/qt/qtservices.h"
#include "support/markuptargethost.h"
#include "support/qtprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace pagewick {
namespace {

// The caption colour of a group's check box when the group is off; the inserted tag is also
// expected in this colour.
const QColor kRed(255, 0, 0);
// The caption colour of a group's check box when the group is on.
const QColor kGreen(0, 255, 0);

// PAGEWICK_TEST_DATA is a string literal, joined to the folder at compile time, so the result is
// the folder path followed by name.
QString picture(const char* name)
{
    return QStringLiteral(PAGEWICK_TEST_DATA "/pictures/") + QLatin1String(name);
}

class ImageDialogTest : public ::testing::Test {
protected:
    // Every test starts with a visible dialog built on the fake platform's services; tests that
    // need other services call open again.
    void SetUp() override { open(host.platform.services()); }

    // Replaces any earlier dialog, which the unique_ptr destroys. show does not block the way exec
    // would, so the test can go on to drive the controls.
    void open(const Services& services)
    {
        dialog = std::make_unique<ImageDialog>(services, host.target);
        dialog->show();
    }

    // When no child has the name, this records a failure that names it and returns the null
    // pointer.
    template <typename W> W* find(const char* name)
    {
        W* w = dialog->findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* edit) { return find<QLineEdit>(edit)->text(); }
    // With no position given, QTest clicks the centre of the widget, which is enough for push
    // buttons.
    void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
    // A check box answers on its box and caption, so click near its left edge.
    void toggle(const char* name)
    {
        QCheckBox* box = find<QCheckBox>(name);
        // x = 6 lands on the indicator, and y is the vertical middle of the box.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    // The dialog asks the picker during the click, so the answer has to be queued before the
    // button is pressed.
    void pick(const QString& answer)
    {
        host.platform.files.answers.push_back(answer);
        click("pictureButton");
    }

    support::MarkupTargetHost host;
    std::unique_ptr<ImageDialog> dialog;
};

// A switch reads "Disabled" while it is checked, so a checked box means its group is off and its
// inputs are greyed.
TEST_F(ImageDialogTest, OpensWithEveryGroupSwitchedOffAndReadyInsertsTheBareTagInRed)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("<img> tag manager"));
    // Equal minimum and maximum sizes mean the dialog cannot be resized.
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    QStringList frames;
    for (QGroupBox* frame : dialog->findChildren<QGroupBox*>())
        frames << frame->title();
    // Sorted, so the check does not depend on the order in which the frames were created.
    frames.sort();
    EXPECT_EQ(frames,
              QStringList({"Align", "Alt text", "Border", "Scale", "Select your picture",
                           "Text distance"}));
    for (const char* edit : {"sourceEdit", "widthEdit", "heightEdit", "altEdit"})
        EXPECT_TRUE(text(edit).isEmpty()) << edit;
    EXPECT_EQ(text("vspaceEdit"), QStringLiteral("5"));
    EXPECT_EQ(text("hspaceEdit"), QStringLiteral("5"));
    EXPECT_EQ(text("borderEdit"), QStringLiteral("0"));
    QComboBox* align = find<QComboBox>("alignList");
    EXPECT_FALSE(align->isEditable());
    EXPECT_EQ(align->currentText(), QStringLiteral("Top"));
    QStringList words;
    for (int i = 0; i < align->count(); ++i)
        words << align->itemText(i);
    EXPECT_EQ(words, QStringList({"Top", "Middle", "Bottom", "Left", "Right"}));
    for (const char* name : {"distanceSwitch", "alignSwitch", "borderSwitch"}) {
        QCheckBox* box = find<QCheckBox>(name);
        EXPECT_TRUE(box->isChecked()) << name;
        EXPECT_EQ(box->text(), QStringLiteral("Disabled")) << name;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), kRed) << name;
    }
    for (const char* input : {"vspaceEdit", "hspaceEdit", "alignList", "borderEdit"})
        EXPECT_FALSE(find<QWidget>(input)->isEnabled()) << input;

    // The expected text below shows the tag going in after the first character of "abc", with the
    // caret ending just past it at 1 + tag length.
    host.startWithAbc();
    // Taken after the editor is set up, so pressing Ready must add exactly one snapshot, and that
    // snapshot must hold the new text.
    const int snapshots = host.workspace.history().lastIndex();
    click("readyButton");
    const QString tag = QStringLiteral(R"(<img alt="" src="" width="" height="">)");
    EXPECT_EQ(host.editor()->wholeText(), u'a' + tag + QStringLiteral("bc"));
    EXPECT_EQ(host.editor()->caretPosition(), 1 + tag.size());
    // Position 1 is the tag's opening '<'.
    EXPECT_EQ(host.colourAt(1), kRed);
    EXPECT_EQ(host.workspace.history().lastIndex(), snapshots + 1);
    EXPECT_EQ(host.workspace.historyEntry(snapshots + 1), host.editor()->wholeText());
    EXPECT_TRUE(host.workspace.current().changed);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// Each switch is clicked on and then off, twice over, so turning a group back on after it was off
// is also covered.
TEST_F(ImageDialogTest, EachSwitchTurnsItsGroupOnAndOffAndBack)
{
    const QList<QPair<const char*, QStringList>> groups = {
        {"distanceSwitch", {"vspaceEdit", "hspaceEdit"}},
        {"alignSwitch", {"alignList"}},
        {"borderSwitch", {"borderEdit"}},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, inputs] : groups) {
            QCheckBox* box = find<QCheckBox>(name);
            for (const bool on : {true, false}) {
                toggle(name);
                // The check state is the reverse of on, since checked means switched off.
                EXPECT_EQ(box->isChecked(), !on) << name;
                EXPECT_EQ(box->text(), on ? QStringLiteral("Enabled") : QStringLiteral("Disabled"))
                    << name;
                EXPECT_EQ(box->palette().color(QPalette::WindowText), on ? kGreen : kRed) << name;
                for (const QString& input : inputs)
                    EXPECT_EQ(find<QWidget>(input.toLatin1())->isEnabled(), on) << name;
            }
        }
    }
}

// The four base attributes are always written. Those from switched-on groups follow in the fixed
// order align, border, vspace, hspace, whatever order the switches were clicked in.
TEST_F(ImageDialogTest, WritesOnlyTheGroupsSwitchedOnWithTheirValues)
{
    struct Case {
        QStringList switchedOn;
        const char* attributes;
    };
    // The values in the expected text are the defaults shown at opening: Top for align, 0 for
    // border, and 5 for each distance.
    const Case cases[] = {
        {{"distanceSwitch", "alignSwitch", "borderSwitch"},
         R"( align="Top" border="0" vspace="5" hspace="5")"},
        {{"distanceSwitch"}, R"( vspace="5" hspace="5")"},
        {{"borderSwitch"}, R"( border="0")"},
    };
    for (const Case& c : cases) {
        // A fresh dialog for each case, so every switch starts off again.
        open(host.platform.services());
        for (const QString& name : c.switchedOn)
            toggle(name.toLatin1());
        // Called again on each round, so every expected text starts from "abc".
        host.startWithAbc();
        click("readyButton");
        EXPECT_EQ(host.editor()->wholeText(),
                  QStringLiteral(R"(a<img alt="" src="" width="" height="")")
                      + QLatin1String(c.attributes) + QStringLiteral(">bc"));
    }

    // Values are taken as they stand when "Ready" is pressed, edits after picking included.
    open(host.platform.services());
    // The fake service reports 10 by 20 for this path. The pick fills width 10 and height 20, and
    // the width is then typed over with 50%, so the tag carries 50% for width and the measured 20
    // for height.
    host.platform.pictures.known.append({QStringLiteral("/pics/a.png"), QSize(10, 20)});
    pick(QStringLiteral("/pics/a.png"));
    find<QLineEdit>("widthEdit")->setText(QStringLiteral("50%"));
    find<QLineEdit>("altEdit")->setText(QStringLiteral("A picture"));
    toggle("alignSwitch");
    find<QComboBox>("alignList")->setCurrentText(QStringLiteral("Right"));
    host.startWithAbc();
    click("readyButton");
    EXPECT_EQ(
        host.editor()->wholeText(),
        R"(a<img alt="A picture" src="/pics/a.png" width="50%" height="20" align="Right">bc)");
}

// Each test picture measures 120 by 60. The textChanged connections record the order in which the
// boxes are filled: width, then height, then source.
TEST_F(ImageDialogTest, MeasuresRealPicturesAndFillsWidthHeightThenSource)
{
    QtPictureSize reader;
    Services services = host.platform.services();
    // The dialogs opened below measure through this reader instead of the fake picture service.
    services.pictures = &reader;
    for (const char* name : {"logo.gif", "logo.png", "logo.jpg"}) {
        open(services);
        QStringList filled;
        for (const char* edit : {"widthEdit", "heightEdit", "sourceEdit"})
            QObject::connect(find<QLineEdit>(edit), &QLineEdit::textChanged,
                             [&filled, edit] { filled << QLatin1String(edit); });
        pick(picture(name));
        EXPECT_EQ(text("widthEdit"), QStringLiteral("120")) << name;
        EXPECT_EQ(text("heightEdit"), QStringLiteral("60")) << name;
        EXPECT_EQ(text("sourceEdit"), picture(name)) << name;
        EXPECT_EQ(filled, QStringList({"widthEdit", "heightEdit", "sourceEdit"})) << name;
    }
    EXPECT_TRUE(host.platform.messages.calls.isEmpty());
}

TEST_F(ImageDialogTest, APickedWindowsPathGoesInWithForwardSlashesAndNoPrefix)
{
    // The fake knows the picture only by its forward-slash path, so the sizes come back only if
    // the dialog converts the backslashes before asking.
    host.platform.pictures.known.append({QStringLiteral("C:/pics/logo.gif"), QSize(120, 60)});
    pick(QStringLiteral("C:\\pics\\logo.gif"));
    // asked records every path that was handed to the picture service.
    EXPECT_EQ(host.platform.pictures.asked, QStringList({"C:/pics/logo.gif"}));
    EXPECT_EQ(text("sourceEdit"), QStringLiteral("C:/pics/logo.gif"));
    EXPECT_EQ(text("widthEdit"), QStringLiteral("120"));
    EXPECT_EQ(text("heightEdit"), QStringLiteral("60"));
}

// A picture that cannot be measured is reported with the reason and changes none of the boxes;
// a pipe is refused without waiting for a writer, a huge file without being read.
TEST_F(ImageDialogTest, APictureThatCannotBeMeasuredIsReportedAndChangesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Writes bytes to a new file in the temporary folder and returns its path.
    const auto made = [&folder](const char* name, const QByteArray& bytes) {
        const QString path = folder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    // The first bytes of a test picture, so each cut copy starts like a real picture and then ends
    // too early.
    const auto head = [](const char* name, qsizetype bytes) {
        QFile file(picture(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.read(bytes);
    };
    const QString pipe = folder.filePath(QStringLiteral("pipe.gif"));
    // A FIFO with owner read and write rights; the picker is handed its path as if it were a
    // picture.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = folder.filePath(QStringLiteral("huge.png"));
    {
        QFile file(huge); // sparse: takes no room on the disk
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head("logo.png", 100));
        // 68 × 1024 × 1024 bytes is reported as "68.0 MB", so MB here is 1024 × 1024 bytes, above
        // the 64.0 MB limit given in the reason.
        ASSERT_TRUE(file.resize(68 * 1024 * 1024));
    }
    const QString cutShort
        = QStringLiteral("Its width and height cannot be read: the picture is cut short or "
                         "damaged.");
    const QString notAPicture = QStringLiteral("It is not a GIF, JPEG or PNG picture.");
    // Each entry pairs a path with the reason expected after it. The missing file's reason is the
    // system's error text.
    const QList<QPair<QString, QString>> cases = {
        {picture("broken.png"), notAPicture},
        {picture("truncated.gif"), cutShort},
        {made("cut.png", head("logo.png", 20)), cutShort},
        {made("cut.jpg", head("logo.jpg", 12)), cutShort},
        {made("drawing.png",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" "
              "height=\"9\"/>"),
         notAPicture},
        {picture("missing.jpg"), QStringLiteral("No such file or directory")},
        {pipe, QStringLiteral("It is a named pipe, not a regular file.")},
        {huge,
         QStringLiteral("It is too large to measure: it holds 68.0 MB, and pictures of up "
                        "to 64.0 MB are measured.")},
    };

    QtPictureSize reader;
    Services services = host.platform.services();
    services.pictures = &reader;
    open(services);
    // The boxes are filled beforehand so the test can see that a failed pick leaves all three as
    // they were.
    find<QLineEdit>("sourceEdit")->setText(QStringLiteral("typed.gif"));
    find<QLineEdit>("widthEdit")->setText(QStringLiteral("7"));
    find<QLineEdit>("heightEdit")->setText(QStringLiteral("8"));
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Cleared on each round, so exactly one message per failed pick can be asserted.
        host.platform.messages.calls.clear();
        pick(path);
        ASSERT_EQ(host.platform.messages.calls.size(), 1);
        const auto& box = host.platform.messages.calls[0];
        // The message is a header line, the path and the reason, joined by CR LF.
        EXPECT_EQ(box.text,
                  "The size of the picture could not be read:\r\n" + path + "\r\n" + reason);
        EXPECT_EQ(box.caption, QStringLiteral("Error"));
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        EXPECT_EQ(box.buttons, MsgButtons::Ok);
        EXPECT_EQ(text("sourceEdit"), QStringLiteral("typed.gif"));
        EXPECT_EQ(text("widthEdit"), QStringLiteral("7"));
        EXPECT_EQ(text("heightEdit"), QStringLiteral("8"));
    }

    host.platform.messages.calls.clear();
    // The previous test showed the same picture with a lowercase extension measuring fine, so this
    // refusal comes from the extension's case alone. It carries its own text and the caption
    // "Open".
    pick(picture("logo.Gif"));
    ASSERT_EQ(host.platform.messages.calls.size(), 1);
    EXPECT_EQ(host.platform.messages.calls[0].text, QStringLiteral("Format not supported !"));
    EXPECT_EQ(host.platform.messages.calls[0].caption, QStringLiteral("Open"));
    EXPECT_EQ(host.platform.messages.calls[0].icon, MsgIcon::Critical);

    click("pictureButton"); // nothing queued: the file dialog is cancelled
    EXPECT_EQ(host.platform.messages.calls.size(), 1);

    EXPECT_EQ(text("sourceEdit"), QStringLiteral("typed.gif"));
    EXPECT_EQ(text("widthEdit"), QStringLiteral("7"));
    EXPECT_EQ(text("heightEdit"), QStringLiteral("8"));
}

// The real reader on a named pipe with no writer: it must answer at once. Should it wait, the
// test writes to the pipe itself so that it ends, and fails.
TEST(PictureSize, ANamedPipeIsRefusedWithoutWaitingForAWriter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pipe = folder.filePath(QStringLiteral("pipe.png"));
    const QByteArray name = QFile::encodeName(pipe);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    // Run on another thread, so an open that blocks cannot hang the test thread.
    auto measured = std::async(std::launch::async, [pipe] { return QtPictureSize().sizeOf(pipe); });
    // Ten seconds is taken as proof that the reader is waiting on the pipe.
    if (measured.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A non-blocking open for writing succeeds only while a reader holds the pipe open, and it
        // lets that reader's open return, so the wait below can end.
        const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        measured.wait();
        FAIL() << "the reader waited on the pipe";
    }
    const MeasuredPicture result = measured.get();
    // size is empty when the reader gives up, and failure then carries the reason.
    EXPECT_FALSE(result.size);
    EXPECT_EQ(result.failure, QStringLiteral("It is a named pipe, not a regular file."));
}

} // namespace
} // namespace pagewick
