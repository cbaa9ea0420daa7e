/*
 * Tests how DocumentFiles opens, saves, saves as, closes, exits and previews documents, and how
 * the text codec picks and keeps an encoding. Each fixture test builds a real Workspace over a
 * fake text view and a fake platform rooted at a temporary folder, which serves as the program
 * folder. File dialog and message box answers are queued before the call that takes them, and
 * every box and dialog shown is recorded for checking afterwards. Many tests snapshot the folder
 * before a refused action and compare it afterwards, to prove nothing on disk changed.
 */
#include "fakes/fakeservices.h"
#include "fakes/filebytes.h"
#include "fakes/textview.h"
#include "unit/workspace_hostilefiles.h"
#include "workspace/documentfiles.h"
#include "workspace/fileio.h"
#include "text/textcodec.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/mount.h>

using namespace pagewick;
using fakes::readBytes;
using fakes::writeBytes;

namespace {

// Members are built in the order declared, and each later one uses an earlier one: the platform
// takes the folder's path, the workspace takes the view and the platform's message boxes, and
// DocumentFiles takes the platform's services and the workspace. Reordering them would hand a
// member an object not yet built.
struct FilesFixture : ::testing::Test {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    fakes::TextView view;
    Workspace ws{view, platform.messages};
    DocumentFiles files{platform.services(), ws};

    void SetUp() override
    {
        // Without a valid temporary folder every path below would point nowhere, so the test stops
        // here.
        ASSERT_TRUE(dir.isValid());
        // Every change of the view's text reaches the workspace, which is how setWholeText marks
        // the current document changed in the tests below.
        view.onChanged = [this] { ws.onTextChanged(); };
        // After start the workspace holds one slot, the new document labelled noname1.htm, as the
        // tests below check.
        ws.start();
    }
    // Joins a name onto the temporary folder, the folder the fake platform treats as the program
    // folder.
    QString path(const QString& name) const { return dir.filePath(name); }
    // The path is queued as the dialog's answer before open runs, so open takes exactly this path.
    void openPath(const QString& path)
    {
        platform.files.answers.push_back(path);
        files.open();
    }
};

} // namespace

// Endings are matched by case exactly, all lower or all upper case, so page.Htm and style.Css are
// refused. An ending must end the name (page.HTM5 fails), no dot is needed before it (anyxml,
// fooHTML), and a bare htm and the empty name are refused.
TEST(DocumentFilesNames, OpenAcceptsOnlyTheExactEndings)
{
    for (const char* ok : {"page.HTML", "page.htm", "notes.TXT", "site.css", "menu.js", "data.XML",
                           "a.xhtml", "anyxml", "fooHTML", "x.JS", "y.CSS"})
        EXPECT_TRUE(DocumentFiles::isAcceptedForOpen(ok)) << ok;
    for (const char* bad : {"page.Htm", "page.HTM5", "style.Css", "a.Js", "b.jpeg", "htm", ""})
        EXPECT_FALSE(DocumentFiles::isAcceptedForOpen(bad)) << bad;
}

TEST_F(FilesFixture, OpenRefusesUnsupportedAndMissingFiles)
{
    // page.Htm does not exist either, yet it gets the format message, so the ending is checked
    // before existence.
    openPath(path("page.Htm"));
    openPath(path("missing.htm"));
    platform.files.answers.push_back(std::nullopt);
    files.open(); // cancelled: silent
    // Only two boxes: the cancelled dialog shows nothing.
    ASSERT_EQ(platform.messages.calls.size(), 2);
    EXPECT_EQ(platform.messages.calls[0].text, "Unsupported format..");
    EXPECT_EQ(platform.messages.calls[0].caption, "Open");
    EXPECT_EQ(platform.messages.calls[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.messages.calls[1].text, "You requested a file that doesn't exist..");
    EXPECT_EQ(platform.messages.calls[1].caption, "Error");
    // The workspace keeps its one slot through all three refusals.
    EXPECT_EQ(ws.slotCount(), 1);
    ASSERT_EQ(platform.files.calls.size(), 3);
    // The filter lists caption and pattern pairs, each part separated from the next by one bar.
    EXPECT_EQ(platform.files.calls[0].filter,
              "All Files(*.*)|*.*|HTM Files(*.htm)|*.htm|HTML Files(*.html)|*.html|"
              "Text Files(*.txt)|*.txt|CSS Files(*.css)|*.css|Javascript Files(*.js)|*.js|"
              "XML Files(*.xml)|*.xml");
    EXPECT_EQ(platform.files.calls[0].selectedEntry, 1);
    EXPECT_EQ(platform.files.calls[0].startFolder, dir.path());
}

// Something at a path that is not a page the user may edit.
struct HostileCase {
    // Also used as the file name the case is made under, with spaces turned to underscores.
    const char* name;
    // Makes the thing at the given path; false means it could not be made, which stops the test
    // through ASSERT_TRUE.
    std::function<bool(const QString& path)> make;
    QString reason; // the last line of the "Error" box
    // Set when the case relies on file modes being enforced; where they are not, the case is
    // skipped with a note instead of failing.
    bool needsPermissions = false;
};

// Order matters: the Save As test takes entries 1 to 3 by position, the pipe, the folder and the
// device.
const QList<HostileCase> kUnopenable = {
    {"a file that cannot be read",
     [](const QString& p) {
         writeBytes(p, "secret");
         // Mode 0200 lets the owner write but not read, so Open meets a permission error at a file
         // that exists and is regular.
         return hostile::setMode(p, 0200);
     },
     QStringLiteral("Permission denied"), true},
    {"a named pipe", hostile::makePipe, QStringLiteral("It is a named pipe, not a regular file.")},
    {"a folder named like a page", [](const QString& p) { return QDir().mkdir(p); },
     QStringLiteral("It is a folder, not a file.")},
    {"a link to a device", [](const QString& p) { return QFile::link("/dev/zero", p); },
     QStringLiteral("It is a device, not a regular file.")},
    // The size limit is lowered to 100 bytes for this table.
    {"a file too large to edit",
     [](const QString& p) {
         // 101 bytes is one over the 100-byte limit the Open test sets.
         writeBytes(p, QByteArray(101, 'a'));
         return true;
     },
     QStringLiteral("The file is too large to edit: it holds 101 bytes, and files of up to "
                    "100 bytes can be edited.")},
};

// Each is refused at once with its reason; the document being edited stays as it was and
// nothing on disk changes. A pipe must not make Open wait for a writer.
TEST_F(FilesFixture, OpenRefusesWhatIsNotAnEditableFileAndSaysWhy)
{
    // The limit drops to 100 bytes so the large-file case needs only 101 bytes on disk; the second
    // member is left null.
    files.setFileAccess({100, nullptr});
    // Setting the text marks the document changed through the hook from SetUp, so each case can
    // check the work survives untouched.
    view.setWholeText("my work");
    for (const HostileCase& c : kUnopenable) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && !hostile::filePermissionsApply()) {
            std::printf("[   NOTE   ] case \"%s\" not run: %s\n", c.name, hostile::kNoPermissions);
            continue;
        }
        // Every target ends in .htm, so each case passes the ending check and is refused for what
        // stands at the path, not for its name.
        const QString target = path(QString::fromLatin1(c.name).replace(' ', '_') + ".htm");
        ASSERT_TRUE(c.make(target));
        // Taken after the thing is made and before Open, so the comparison sees only what Open
        // did.
        const auto before = hostile::snapshot(dir.path());
        // Cleared so the count below holds this case's boxes alone.
        platform.messages.calls.clear();
        openPath(target);
        ASSERT_EQ(platform.messages.calls.size(), 1);
        const auto& box = platform.messages.calls[0];
        // A fixed first line, the path, then the reason, with CRLF between them.
        EXPECT_EQ(box.text, "The file could not be opened:\r\n" + target + "\r\n" + c.reason);
        EXPECT_EQ(box.caption, "Error");
        EXPECT_EQ(box.icon, MsgIcon::Critical);
        // One slot, the old label, the old text and the changed flag show the refused open left
        // the current document as it was.
        EXPECT_EQ(ws.slotCount(), 1);
        EXPECT_EQ(view.label, "noname1.htm");
        EXPECT_EQ(view.text, "my work");
        EXPECT_TRUE(ws.current().changed);
        EXPECT_EQ(hostile::snapshot(dir.path()), before);
    }
}

// Save As never asks about replacing what cannot be replaced by a page: it says why at once
// and changes nothing, the document's name included.
TEST_F(FilesFixture, SaveAsRefusesAPipeAFolderOrADeviceAndSaysWhy)
{
    view.setWholeText("my work");
    // mid(1, 3) takes the pipe, the folder and the device; the unreadable file is left out, since
    // Save As asks about replacing it, as the next test shows.
    for (const HostileCase& c : kUnopenable.mid(1, 3)) {
        SCOPED_TRACE(c.name);
        const QString target = path(QString::fromLatin1(c.name).replace(' ', '_') + ".htm");
        ASSERT_TRUE(c.make(target));
        const auto before = hostile::snapshot(dir.path());
        platform.messages.calls.clear();
        platform.files.answers.push_back(target);
        EXPECT_FALSE(files.saveCurrentAs());
        ASSERT_EQ(platform.messages.calls.size(), 1);
        EXPECT_EQ(platform.messages.calls[0].text,
                  "The file could not be saved:\r\n" + target + "\r\n" + c.reason);
        EXPECT_EQ(platform.messages.calls[0].caption, "Error");
        // The name stays the default, so a refused target never becomes the document's name.
        EXPECT_EQ(ws.current().name, "noname1.htm");
        EXPECT_TRUE(ws.current().changed);
        EXPECT_EQ(hostile::snapshot(dir.path()), before);
    }
}

// The overwrite question is about whatever stands at the path, readable or not: at Save As,
// and for a default name at Save and at Exit.
TEST_F(FilesFixture, TheOverwriteQuestionIsAskedForAFileThatCannotBeRead)
{
    if (!hostile::filePermissionsApply())
        GTEST_SKIP() << hostile::kNoPermissions;
    // Both the Save As target and the default name are write-only; the default name is where Save
    // and Exit write the new document.
    for (const char* name : {"there.htm", "noname1.htm"}) {
        writeBytes(path(name), "old");
        ASSERT_TRUE(hostile::setMode(path(name), 0200));
    }
    const auto before = hostile::snapshot(dir.path());
    view.setWholeText("my work");

    platform.files.answers.push_back(path("there.htm"));
    // The message queue is empty here, so the replace questions of Save As and Save get the fake's
    // default answer, which the comments record as No.
    EXPECT_FALSE(files.saveCurrentAs());          // answered No
    EXPECT_FALSE(files.save());                   // answered No
    // The one queued Yes goes to Exit's own question; the replace question after it finds the
    // queue empty again.
    platform.messages.answers = {MsgResult::Yes}; // Exit's question; then No to replacing
    EXPECT_FALSE(files.askToExit());

    const QString question = QStringLiteral("File exists ,overwrite it ?");
    const QString defaultQuestion = question + "\r\n" + path("noname1.htm");
    // Four boxes: Save As's question, Save's question, Exit's question and the replace question
    // Exit leads to; the list below skips index 2, Exit's own question.
    ASSERT_EQ(platform.messages.calls.size(), 4);
    const QStringList texts = {platform.messages.calls[0].text, platform.messages.calls[1].text,
                               platform.messages.calls[3].text};
    // Save As's question has no path, while a default name's question adds CRLF and the full path,
    // at Save and at Exit alike.
    EXPECT_EQ(texts, QStringList({question, defaultQuestion, defaultQuestion}));
    // Every Save-captioned box is Yes/No with No as the default button.
    for (const auto& call : platform.messages.calls) {
        if (call.caption == "Save") {
            EXPECT_EQ(call.buttons, MsgButtons::YesNo);
            EXPECT_TRUE(call.secondIsDefault);
        }
    }
    EXPECT_EQ(hostile::snapshot(dir.path()), before);
    EXPECT_TRUE(ws.current().changed);

    // Yes replaces it, and the file keeps its mode.
    platform.files.answers.push_back(path("there.htm"));
    platform.messages.answers = {MsgResult::Yes};
    EXPECT_TRUE(files.saveCurrentAs());
    // The file still has mode 0200 after the save, so it is made readable before its bytes are
    // read back.
    ASSERT_TRUE(hostile::setMode(path("there.htm"), 0600));
    EXPECT_EQ(readBytes(path("there.htm")), "my work");
}

// Every fixture goes in and comes out byte for byte.
TEST_F(FilesFixture, EveryFixtureRoundTripsThroughOpenAndSave)
{
    // PAGEWICK_TEST_DATA is a macro naming the fixtures folder, fixed when the test is compiled.
    const QDir data(QStringLiteral(PAGEWICK_TEST_DATA));
    const QStringList names = data.entryList({"*.htm", "*.txt"}, QDir::Files);
    // At least eight fixtures must be found, so a wrong folder fails here instead of passing with
    // nothing checked.
    ASSERT_GE(names.size(), 8);
    for (const QString& name : names) {
        const QByteArray original = readBytes(data.filePath(name));
        // Each fixture is copied into the temporary folder, so saving never touches the fixture
        // itself.
        const QString copy = path(QStringLiteral("copy-") + name);
        writeBytes(copy, original);
        openPath(copy);
        // The label showing the copy's path proves the open succeeded before Save is tried.
        ASSERT_EQ(view.label, copy) << name.toStdString();
        EXPECT_TRUE(files.save()) << name.toStdString();
        EXPECT_EQ(readBytes(copy), original) << name.toStdString();
        EXPECT_FALSE(ws.current().changed);
    }
    // No box appeared for any fixture, the UTF-8 question included.
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

// Save writes the text exactly: a file opened and saved without an edit, again and again,
// keeps every byte, whatever its line ends.
TEST_F(FilesFixture, OpenAndSaveAgainAndAgainKeepEveryByte)
{
    // Line ends of every kind: LF, CRLF, CR alone, a mix of the three, an empty file and a lone
    // CRLF.
    const QByteArray contents[]
        = {"<p>a</p>\n", "<p>a</p>\r\n<p>b</p>", "a\rb\r", "a\nb\r\nc\r", "", "\r\n"};
    for (const QByteArray& bytes : contents) {
        writeBytes(path("page.htm"), bytes);
        // Two rounds, so anything the first save added or dropped would be read back and saved
        // again, and the final compare would catch it.
        for (int round = 0; round < 2; ++round) {
            openPath(path("page.htm"));
            EXPECT_TRUE(files.save());
        }
        EXPECT_EQ(readBytes(path("page.htm")), bytes);
    }
}

TEST_F(FilesFixture, SaveWritesTheNewDocumentUnderItsDefaultNameInTheProgramFolder)
{
    // One character more, marked changed, so there is something to save.
    view.setWholeText(view.text + "x");
    ws.markChanged();
    EXPECT_TRUE(files.save());
    // The text is plain ASCII, so the bytes on disk equal its Latin-1 bytes.
    EXPECT_EQ(readBytes(path("noname1.htm")), view.text.toLatin1());
    EXPECT_FALSE(ws.current().changed);
    // No file dialog was shown: a default name is saved straight into the program folder.
    EXPECT_TRUE(platform.files.calls.isEmpty());
    // Written this run: the next Save asks nothing.
    EXPECT_TRUE(files.save());
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(FilesFixture, FirstSaveOfADefaultNameAsksBeforeReplacingYesterdaysFile)
{
    writeBytes(path("noname1.htm"), "yesterday");
    // Queued before Save, this No answers the replace question Save asks.
    platform.messages.answers.push_back(MsgResult::No);
    ws.markChanged();
    EXPECT_FALSE(files.save());
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_TRUE(platform.messages.calls[0].text.startsWith("File exists ,overwrite it ?"));
    EXPECT_EQ(platform.messages.calls[0].caption, "Save");
    EXPECT_TRUE(platform.messages.calls[0].secondIsDefault);
    // No leaves yesterday's file and the document changed; the Yes below then writes over it.
    EXPECT_EQ(readBytes(path("noname1.htm")), "yesterday");
    EXPECT_TRUE(ws.current().changed);
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.save());
    EXPECT_NE(readBytes(path("noname1.htm")), "yesterday");

    // A full path is no default name, even where this run has not written it yet (a document
    // recovered after a crash): Save writes it without a question.
    writeBytes(path("page.htm"), "on disk");
    // The recovered document, with a full path and changed text, is the one the next Save writes,
    // as the checks below show.
    ASSERT_TRUE(ws.addChangedDocument(path("page.htm"), "recovered"));
    platform.messages.calls.clear();
    EXPECT_TRUE(files.save());
    EXPECT_TRUE(platform.messages.calls.isEmpty());
    EXPECT_TRUE(readBytes(path("page.htm")).startsWith("recovered"));
}

TEST_F(FilesFixture, SaveAsOverwriteQuestionAnsweredNoChangesNothing)
{
    writeBytes(path("there.htm"), "old");
    ws.markChanged();
    platform.files.answers.push_back(path("there.htm"));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_FALSE(files.saveCurrentAs());
    // The Save As dialog is of the save kind, unlike Open's.
    EXPECT_EQ(platform.files.calls[0].kind, FileDialogKind::Save);
    // The same as Open's, without XML.
    EXPECT_EQ(platform.files.calls[0].filter,
              "All Files(*.*)|*.*|HTM Files(*.htm)|*.htm|HTML Files(*.html)|*.html|"
              "Text Files(*.txt)|*.txt|CSS Files(*.css)|*.css|Javascript Files(*.js)|*.js");
    // Save As's question carries no path, unlike a default name's.
    EXPECT_EQ(platform.messages.calls[0].text, "File exists ,overwrite it ?");
    EXPECT_EQ(ws.current().name, "noname1.htm");
    EXPECT_EQ(view.label, "noname1.htm");
    EXPECT_TRUE(ws.current().changed);
    EXPECT_EQ(readBytes(path("there.htm")), "old");
}

TEST_F(FilesFixture, SaveAsWritesUnderTheChosenNameAsTyped)
{
    // The chosen name has a space, a non-ASCII letter and no ending, and is used exactly as given.
    platform.files.answers.push_back(path("new name é"));
    view.setWholeText("text");
    EXPECT_TRUE(files.saveCurrentAs());
    EXPECT_EQ(view.label, path("new name é"));
    EXPECT_EQ(readBytes(path("new name é")), "text");
}

// A write that fails as a full disk does: it takes what fits, then fails with ENOSPC.
qint64 fullDiskWrite(int fd, const char* data, qint64 size)
{
    // Each call with more than 100 bytes writes the first 100 for real; at 100 or fewer it fails.
    // A caller that writes the rest after each partial write gets, for 1000 bytes, 100 bytes nine
    // times and then ENOSPC with 100 left, so every write fails in the end, however small.
    if (size > 100)
        return ::write(fd, data, 100);
    errno = ENOSPC;
    return -1;
}

// The reason comes from the write that failed, the old file stays whole, no temporary file is
// left behind, and the document stays changed.
void expectFullDiskRefusesTheSave(FilesFixture& f, const QString& folder)
{
    // Takes any folder, so the same checks run in the temporary folder with a failing writer and
    // on a real full disk.
    const QString page = QDir(folder).filePath("page.htm");
    writeBytes(page, "old page");
    f.openPath(page);
    // 200 KB of text is more than the 64 KB disk holds and more than 100 bytes, so the save fails
    // both ways.
    f.view.setWholeText(QString(200 * 1024, u'a'));
    // Taken after the old page is written and opened, so a temporary file left behind or any
    // change to page.htm would show in the compare.
    const auto before = hostile::snapshot(folder);
    EXPECT_FALSE(f.files.save());
    ASSERT_EQ(f.platform.messages.calls.size(), 1);
    EXPECT_EQ(f.platform.messages.calls[0].text,
              "The file could not be saved:\r\n" + page + "\r\nNo space left on device");
    EXPECT_EQ(f.platform.messages.calls[0].caption, "Error");
    EXPECT_EQ(hostile::snapshot(folder), before);
    EXPECT_TRUE(f.ws.current().changed);
}

TEST_F(FilesFixture, SaveThroughAWriteThatFailsLikeAFullDiskKeepsTheOldFile)
{
    // The usual size limit is kept; only the write call is swapped for the failing one.
    files.setFileAccess({kMaxEditableBytes, fullDiskWrite});
    expectFullDiskRefusesTheSave(*this, dir.path());
}

// The real thing, on a 64 KB memory disk mounted in a mount namespace of this process alone.
TEST_F(FilesFixture, SaveOnAFullDiskSaysSoAndKeepsTheOldFile)
{
    const QString disk = path("disk");
    ASSERT_TRUE(QDir().mkdir(disk));
    const QByteArray where = QFile::encodeName(disk);
    // unshare gives this process its own mount table; remounting / recursively private keeps the
    // new mount from reaching the rest of the system; tmpfs with size=64k is the small disk. The
    // chain stops at the first call that fails.
    const bool mounted = ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("pagewick-test", where.constData(), "tmpfs", 0, "size=64k") == 0;
    // Inside a user namespace a disk may mount and still refuse this process its files.
    if (!mounted || !QFile(QDir(disk).filePath("probe")).open(QIODevice::WriteOnly)) {
        // A disk that mounted but refused the probe is detached before skipping, so nothing stays
        // mounted.
        if (mounted)
            ::umount2(where.constData(), MNT_DETACH);
        GTEST_SKIP() << "no small disk can be mounted here; the full disk is met through a "
                        "failing write instead";
    }
    // The probe is removed so the disk holds only what the helper writes.
    QFile::remove(QDir(disk).filePath("probe"));
    expectFullDiskRefusesTheSave(*this, disk);
    // What fits is still written.
    view.setWholeText("small");
    // After the refused save, a text that fits is saved to the same page.
    EXPECT_TRUE(files.save());
    EXPECT_EQ(readBytes(QDir(disk).filePath("page.htm")), "small");
    ::umount2(where.constData(), MNT_DETACH);
}

// A writable file in a folder that is not writable is written in place, the one save that is
// not atomic; when that write fails the old text is put back.
TEST_F(FilesFixture, AWritableFileInAFolderThatIsNotWritableIsSavedInPlace)
{
    if (!hostile::filePermissionsApply())
        GTEST_SKIP() << hostile::kNoPermissions;
    const QString folder = path("locked");
    const QString page = QDir(folder).filePath("page.htm");
    ASSERT_TRUE(QDir().mkdir(folder));
    writeBytes(page, "old");
    // The folder is made 0555 after the page is written, so the page stays writable while nothing
    // new can be made beside it.
    ASSERT_TRUE(hostile::setMode(folder, 0555));
    openPath(page);
    view.setWholeText("new");
    EXPECT_TRUE(files.save());
    EXPECT_EQ(readBytes(page), "new");
    // Only page.htm remains, hidden entries included, so no temporary file was made or left.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"page.htm"});

    files.setFileAccess({kMaxEditableBytes, fullDiskWrite});
    // 1000 characters pass the 100-byte threshold, so the failing writer fails partway through the
    // in-place write.
    view.setWholeText(QString(1000, u'b'));
    EXPECT_FALSE(files.save());
    EXPECT_TRUE(platform.messages.calls.back().text.endsWith("No space left on device"));
    // The text of the last good save is back, though the failing write had already written 100
    // bytes into the file.
    EXPECT_EQ(readBytes(page), "new");

    // Anywhere else a save never writes in place: a folder that cannot be written refuses a
    // new file.
    platform.files.answers.push_back(QDir(folder).filePath("other.htm"));
    EXPECT_FALSE(files.saveCurrentAs());
    EXPECT_TRUE(platform.messages.calls.back().text.endsWith("Permission denied"));
    // Restoring the mode lets the temporary folder be removed at the end.
    ASSERT_TRUE(hostile::setMode(folder, 0755));
}

TEST_F(FilesFixture, ACharacterWindows1252CannotHoldLeadsToTheUtf8Question)
{
    platform.files.answers.push_back(path("wide.htm"));
    view.setWholeText(QString::fromUtf8("snow ☃"));
    // This No answers the UTF-8 question; the dialog answer above was queued for the same Save As.
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_FALSE(files.saveCurrentAs());
    // No means nothing is written, not even an empty file.
    EXPECT_FALSE(QFile::exists(path("wide.htm")));
    EXPECT_TRUE(ws.current().changed);
    platform.files.answers.push_back(path("wide.htm"));
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.saveCurrentAs());
    // With Yes the file is written in UTF-8, since the snowman has no byte in Windows-1252.
    EXPECT_EQ(readBytes(path("wide.htm")), QString::fromUtf8("snow ☃").toUtf8());
}

// Save As that fails or is cancelled at any step leaves the document under its old name: the
// label still shows it and the next Save writes there, never to the name that was refused.
TEST_F(FilesFixture, SaveAsThatFailsOrIsCancelledKeepsTheOldName)
{
    struct Case {
        const char* name;
        // Makes what stands at the chosen path; the name chosen in the dialog, or nothing when
        // the dialog is cancelled.
        std::function<std::optional<QString>(FilesFixture&)> prepare;
        // Assigned whole to the message queue before each Save As, replacing whatever was left.
        std::deque<MsgResult> answers;
        QString error; // the reason in the "Error" box, or empty when nothing is reported
        bool needsPermissions = false;
    };
    // Builds a prepare step that makes nothing and only names the path.
    const auto at = [](const char* name) {
        return [name](FilesFixture& f) -> std::optional<QString> { return f.path(name); };
    };
    // For the folder that is gone, gone is never made, so the write fails with the no-such-file
    // text.
    const Case cases[] = {
        {"the dialog cancelled", [](FilesFixture&) { return std::nullopt; }, {}, {}},
        {"replacing answered No",
         [](FilesFixture& f) -> std::optional<QString> {
             writeBytes(f.path("there.htm"), "old");
             return f.path("there.htm");
         },
         {MsgResult::No},
         {}},
        {"Windows-1252 cannot hold it and UTF-8 answered No",
         [](FilesFixture& f) -> std::optional<QString> {
             f.view.setWholeText(QString::fromUtf8("snow ☃"));
             return f.path("wide.htm");
         },
         {MsgResult::No},
         {}},
        {"a named pipe",
         [](FilesFixture& f) -> std::optional<QString> {
             hostile::makePipe(f.path("pipe.htm"));
             return f.path("pipe.htm");
         },
         {},
         QStringLiteral("It is a named pipe, not a regular file.")},
        {"a folder that is gone",
         at("gone/page.htm"),
         {},
         QStringLiteral("No such file or directory")},
        {"a full disk",
         [](FilesFixture& f) -> std::optional<QString> {
             // The failing writer lasts only for this case: the loop resets file access right
             // after Save As.
             f.files.setFileAccess({kMaxEditableBytes, fullDiskWrite});
             f.view.setWholeText(QString(1000, u'a'));
             return f.path("full.htm");
         },
         {},
         QStringLiteral("No space left on device")},
        {"a file that may not be written, replacing answered Yes",
         [](FilesFixture& f) -> std::optional<QString> {
             writeBytes(f.path("locked.htm"), "locked");
             // 0444 lets nobody write, so after Yes the save is refused with the not-writable
             // message, which names the path in place of %1.
             hostile::setMode(f.path("locked.htm"), 0444);
             return f.path("locked.htm");
         },
         {MsgResult::Yes},
         QStringLiteral("Existing file %1 is not writable"),
         true},
    };
    // The document first gets a real name, page.htm, so keeping the old name can be told apart
    // from falling back to the default.
    const QString page = path("page.htm");
    writeBytes(page, "page");
    openPath(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && !hostile::filePermissionsApply()) {
            std::printf("[   NOTE   ] case \"%s\" not run: %s\n", c.name, hostile::kNoPermissions);
            continue;
        }
        // Set before prepare, so the Windows-1252 case can replace it with its snowman text.
        view.setWholeText("my work");
        const std::optional<QString> chosen = c.prepare(*this);
        // After prepare and before Save As, so only what Save As did is compared.
        const auto before = hostile::snapshot(dir.path());
        platform.messages.calls.clear();
        platform.messages.answers = c.answers;
        // An empty optional cancels the dialog.
        platform.files.answers.push_back(chosen);
        EXPECT_FALSE(files.saveCurrentAs());
        // Reset to an empty access value before the Save below, so the full-disk case's writer
        // cannot reach it.
        files.setFileAccess({});
        EXPECT_EQ(ws.current().name, page);
        EXPECT_EQ(view.label, page);
        EXPECT_TRUE(ws.current().changed);
        EXPECT_EQ(hostile::snapshot(dir.path()), before);
        // Only cases with a reason check the last box; its %1 is replaced by the chosen path.
        if (!c.error.isEmpty()) {
            ASSERT_FALSE(platform.messages.calls.isEmpty());
            const auto& box = platform.messages.calls.back();
            EXPECT_EQ(box.text,
                      "The file could not be saved:\r\n" + *chosen + "\r\n"
                          + QString(c.error).replace(QStringLiteral("%1"), *chosen));
            EXPECT_EQ(box.caption, "Error");
        }

        // The next Save goes to the file the document came from.
        view.setWholeText("saved");
        // Leftover answers are dropped so the Save below meets none.
        platform.messages.answers.clear();
        EXPECT_TRUE(files.save());
        EXPECT_TRUE(readBytes(page).startsWith("saved"));
        EXPECT_FALSE(ws.current().changed);
        EXPECT_EQ(view.label, page);
    }

    // Only a save that succeeds renames the document.
    platform.files.answers.push_back(path("renamed.htm"));
    // Success, after all the refused cases, is what first renames the document.
    EXPECT_TRUE(files.saveCurrentAs());
    EXPECT_EQ(ws.current().name, path("renamed.htm"));
    EXPECT_EQ(view.label, path("renamed.htm"));
}

TEST_F(FilesFixture, CloseFileYesThenCancelledSaveKeepsTheDocumentOpen)
{
    // newDocument makes a second slot current, numbered 2 as checked below.
    ws.newDocument();
    ws.markChanged();
    // The Yes answers Close's question; saving then opens the file dialog, which has no answer
    // queued.
    platform.messages.answers.push_back(MsgResult::Yes);
    files.closeFile(); // the save dialog is cancelled (no answer queued)
    EXPECT_EQ(ws.currentNumber(), 2);
    EXPECT_TRUE(ws.current().inUse);
    EXPECT_TRUE(ws.current().changed);
    const auto& q = platform.messages.calls[0];
    EXPECT_EQ(q.text, "This file has been modified\r\ndo you want to save it ?");
    EXPECT_EQ(q.caption, "Close");
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    // Yes is the default button here, unlike the replace question.
    EXPECT_FALSE(q.secondIsDefault);
    // No closes without saving.
    platform.messages.answers.push_back(MsgResult::No);
    files.closeFile();
    // No closes without saving: slot 2 is no longer in use.
    EXPECT_FALSE(ws.slot(2).inUse);
}

TEST_F(FilesFixture, ExitListsChangedDocumentsAndYesWritesEach)
{
    writeBytes(path("a.htm"), "A");
    writeBytes(path("b.htm"), "B");
    openPath(path("a.htm"));
    view.setWholeText("A2");
    openPath(path("b.htm"));
    ws.slot(2).changed = true;
    view.setWholeText("B2"); // marks b changed
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.askToExit());
    const auto& q = platform.messages.calls.back();
    // A fixed heading, a blank line, then each changed document's path followed by CRLF, a.htm
    // before b.htm here.
    EXPECT_EQ(q.text,
              "These files have been changed\r\nDo you want to save them:\r\n\r\n" + path("a.htm")
                  + "\r\n" + path("b.htm") + "\r\n");
    EXPECT_EQ(q.caption, "Exit");
    // Three buttons: Yes saves all, No exits without saving, Cancel stays, as the Exit tests show.
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(readBytes(path("a.htm")), "A2");
    EXPECT_EQ(readBytes(path("b.htm")), "B2");
}

TEST_F(FilesFixture, ExitWithNothingChangedAsksNothingAndRemovesThePreview)
{
    writeBytes(path("TempPreview.htm"), "preview");
    EXPECT_TRUE(files.askToExit());
    EXPECT_TRUE(platform.messages.calls.isEmpty());
    // The preview file is removed at Exit even though this run did not write it.
    EXPECT_FALSE(QFile::exists(path("TempPreview.htm")));
}

TEST_F(FilesFixture, ExitCancelGoesOnAndAFailedWriteStopsTheExit)
{
    ws.markChanged();
    platform.messages.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(files.askToExit());
    // A folder named noname1.htm stands where the default name would be written, so that write
    // fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir("noname1.htm")); // cannot be written
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_FALSE(files.askToExit());
    // The failed write gives an Error box, Exit returns false and the document stays changed.
    EXPECT_EQ(platform.messages.calls.back().caption, "Error");
    EXPECT_TRUE(ws.current().changed);
    platform.messages.answers.push_back(MsgResult::No);
    // No exits without writing, so the folder in the way no longer matters.
    EXPECT_TRUE(files.askToExit());
}

TEST(TextCodec, EveryWindows1252ByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // The 256 byte values together are not valid UTF-8, so they decode as Windows-1252, one
    // character each.
    const DecodedText d = decodeDocument(all);
    EXPECT_EQ(d.format.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(d.text.size(), 256);
    // Byte 0x80 decodes to U+20AC, which shows the Windows-1252 table is used and not Latin-1,
    // where it would stay U+0080.
    EXPECT_EQ(d.text[0x80], QChar(0x20AC));
    EXPECT_EQ(d.text[0xA0], QChar(0xA0));
    // Encoding back gives the same 256 bytes, so no byte is lost or changed.
    EXPECT_EQ(encodeDocument(d.text, d.format), all);
}

TEST(TextCodec, Utf8IsRecognisedOnlyWhenValid)
{
    // UTF-8 needs valid bytes plus a sign: a non-ASCII sequence, a BOM, or a meta or XML
    // declaration. Plain ASCII with no sign is Windows-1252, and a declaration over invalid bytes
    // is ignored.
    struct Case {
        QByteArray bytes;
        TextEncoding expected;
        // Whether the bytes began with a UTF-8 byte order mark, which encoding writes back.
        bool bom;
    } cases[] = {
        {"caf\xc3\xa9", TextEncoding::Utf8, false},
        {"\xef\xbb\xbfplain", TextEncoding::Utf8, true},
        {"<meta charset=\"UTF-8\">plain", TextEncoding::Utf8, false},
        {"<?xml version=\"1.0\" encoding='utf-8'?>", TextEncoding::Utf8, false},
        {"caf\xe9", TextEncoding::Windows1252, false},
        {"<meta charset=\"utf-8\">caf\xe9", TextEncoding::Windows1252,
         false}, // declared, not valid
        {"plain ascii", TextEncoding::Windows1252, false},
    };
    for (const Case& c : cases) {
        const DecodedText d = decodeDocument(c.bytes);
        EXPECT_EQ(d.format.encoding, c.expected) << c.bytes.constData();
        EXPECT_EQ(d.format.bom, c.bom);
        // Each decoded text encodes back to its exact bytes, BOM and declaration included.
        EXPECT_EQ(encodeDocument(d.text, d.format), c.bytes) << c.bytes.constData();
    }
}

// Browser preview -------------------------------------------------------------------------

TEST_F(FilesFixture, PreviewWritesTheTextAndCrLfInTheDocumentsEncodingAndLeavesItsStateAlone)
{
    // The preview always appends CRLF: é becomes byte 0xE9 for the new document in Windows-1252,
    // while the BOM file gives a BOM and UTF-8, with the LF inside the text kept as it is.
    struct Case {
        QByteArray fileBytes; // empty: the new document
        QString editorText;
        bool changed;
        QByteArray preview;
    } cases[] = {
        {"", QString::fromUtf8("<p>café</p>"), true, "<p>caf\xe9</p>\r\n"},
        {"", QString::fromUtf8("<p>café</p>"), false, "<p>caf\xe9</p>\r\n"},
        {"\xef\xbb\xbfold", QString::fromUtf8("é\nx"), false, "\xef\xbb\xbf\xc3\xa9\nx\r\n"},
    };
    for (const Case& c : cases) {
        if (!c.fileBytes.isEmpty()) {
            writeBytes(path("own.htm"), c.fileBytes);
            openPath(path("own.htm"));
        }
        view.setWholeText(c.editorText);
        // Set after the text, since setWholeText has already marked the document changed through
        // the hook; this makes the unchanged cases possible.
        ws.current().changed = c.changed;
        platform.shell.files.clear();
        EXPECT_TRUE(files.preview());
        EXPECT_EQ(readBytes(path("TempPreview.htm")), c.preview);
        EXPECT_EQ(platform.shell.files, QStringList{path("TempPreview.htm")});
        // The preview stores the view's text into the current slot but leaves its changed flag
        // alone.
        EXPECT_EQ(ws.current().text, c.editorText); // stored into the slot
        EXPECT_EQ(ws.current().changed, c.changed);
        if (!c.fileBytes.isEmpty()) {
            EXPECT_EQ(readBytes(path("own.htm")), c.fileBytes);
        }
    }
    // The new document was never written under its default name: preview writes only the preview
    // file.
    EXPECT_FALSE(QFile::exists(path("noname1.htm")));
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(FilesFixture, TwoPreviewsOverwriteTheSameFile)
{
    view.setWholeText("first, and longer");
    files.preview();
    view.setWholeText("second");
    files.preview();
    // The shorter second text replaces the whole file; no tail of the first is left.
    EXPECT_EQ(readBytes(path("TempPreview.htm")), "second\r\n");
    EXPECT_EQ(platform.shell.files, QStringList(2, path("TempPreview.htm")));
    // The folder holds one file only, so every preview reuses one name and leaves no temporary
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"TempPreview.htm"});
}

TEST_F(FilesFixture, PreviewOfACharacterWindows1252CannotHoldAsksFirst)
{
    view.setWholeText(QString::fromUtf8("snow ☃"));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_FALSE(files.preview());
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Browser Preview");
    EXPECT_EQ(platform.messages.calls[0].buttons, MsgButtons::YesNo);
    EXPECT_FALSE(QFile::exists(path("TempPreview.htm")));
    EXPECT_TRUE(platform.shell.files.isEmpty());
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.preview());
    // After Yes the preview is UTF-8 with CRLF added and no BOM.
    EXPECT_EQ(readBytes(path("TempPreview.htm")), QString::fromUtf8("snow ☃\r\n").toUtf8());
    // The preview does not decide how the document itself is saved.
    EXPECT_FALSE(ws.current().format.isUtf8());
}

TEST_F(FilesFixture, PreviewFailuresGiveTheErrorBoxNamingTheFile)
{
    const QString preview = path("TempPreview.htm");
    // A folder where the preview file goes cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir("TempPreview.htm"));
    // The folder in the way makes the write fail, and the shell is never asked to open anything.
    EXPECT_FALSE(files.preview());
    EXPECT_TRUE(platform.shell.files.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).rmdir("TempPreview.htm"));
    // A desktop with no program for the file.
    platform.shell.openFileSucceeds = false;
    // Here the file is written and handed to the shell, which fails; that too gives an Error box.
    EXPECT_FALSE(files.preview());
    EXPECT_EQ(platform.shell.files, QStringList{preview});
    ASSERT_EQ(platform.messages.calls.size(), 2);
    for (const auto& call : platform.messages.calls) {
        EXPECT_EQ(call.caption, "Error");
        EXPECT_EQ(call.icon, MsgIcon::Critical);
        EXPECT_TRUE(call.text.contains(preview)) << call.text.toStdString();
    }
}

TEST_F(FilesFixture, PreviewIntoAReadOnlyProgramFolderGivesTheErrorBox)
{
    if (!hostile::filePermissionsApply())
        GTEST_SKIP() << hostile::kNoPermissions;
    // 0500: the folder can be read and entered but not written, so the preview file cannot be
    // made.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = files.preview();
    // Write permission is restored before any check, so a failing ASSERT below still leaves a
    // folder that can be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(written);
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");
    EXPECT_TRUE(platform.messages.calls[0].text.contains(path("TempPreview.htm")));
    EXPECT_TRUE(platform.shell.files.isEmpty());
}

TEST_F(FilesFixture, ExitRemovesThePreviewEvenWhenCancelledAndAgainAfterTheNextPreview)
{
    files.preview();
    ws.markChanged();
    platform.messages.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(files.askToExit());
    // Cancel keeps the program open, yet the preview file is already gone.
    EXPECT_FALSE(QFile::exists(path("TempPreview.htm")));
    files.preview();
    // A new preview writes the file again, and the next Exit removes it once more.
    EXPECT_TRUE(QFile::exists(path("TempPreview.htm")));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_TRUE(files.askToExit());
    EXPECT_FALSE(QFile::exists(path("TempPreview.htm")));
}

TEST_F(FilesFixture, TheListenerHearsOfEveryFileOpenedOrWrittenAndOfNothingElse)
{
    QStringList heard;
    files.setFileListener([&](const QString& p) { heard << p; });
    writeBytes(path("a.htm"), "a");
    // DocumentFiles' own openPath opens this path with no dialog answer queued.
    files.openPath(path("a.htm"));
    files.openPath(path("missing.htm"));
    ws.newDocument();
    // The new document's default name here is noname3.htm, heard with its full path in the program
    // folder.
    files.save(); // a default name, written in the program's folder
    platform.files.answers.push_back(path("b.htm"));
    files.saveCurrentAs();
    files.preview();
    // The missing file and the preview were not heard.
    EXPECT_EQ(heard, (QStringList{path("a.htm"), path("noname3.htm"), path("b.htm")}));
}
