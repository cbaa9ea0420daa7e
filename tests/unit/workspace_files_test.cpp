#include "fakes/fakeservices.h"
#include "fakes/filebytes.h"
#include "fakes/textview.h"
#include "workspace/documentfiles.h"
#include "workspace/fileio.h"
#include "workspace/textcodec.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace pagewick;
using fakes::readBytes;
using fakes::writeBytes;

namespace {

struct FilesFixture : ::testing::Test {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    fakes::TextView view;
    Workspace ws{view, platform.messages};
    DocumentFiles files{platform.services(), ws};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view.onChanged = [this] { ws.onTextChanged(); };
        ws.start();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void openPath(const QString& path)
    {
        platform.files.answers.push_back(path);
        files.open();
    }
};

} // namespace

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
    openPath(path("page.Htm"));
    openPath(path("missing.htm"));
    platform.files.answers.push_back(std::nullopt);
    files.open(); // cancelled: silent
    ASSERT_EQ(platform.messages.calls.size(), 2);
    EXPECT_EQ(platform.messages.calls[0].text, "Unsupported format..");
    EXPECT_EQ(platform.messages.calls[0].caption, "Open");
    EXPECT_EQ(platform.messages.calls[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.messages.calls[1].text, "You requested a file that doesn't exist..");
    EXPECT_EQ(platform.messages.calls[1].caption, "Error");
    EXPECT_EQ(ws.slotCount(), 1);
    ASSERT_EQ(platform.files.calls.size(), 3);
    EXPECT_EQ(platform.files.calls[0].filter, DocumentFiles::kOpenFilter);
    EXPECT_EQ(platform.files.calls[0].selectedEntry, 1);
    EXPECT_EQ(platform.files.calls[0].startFolder, dir.path());
}

TEST_F(FilesFixture, AFolderNamedLikeAPageIsReportedAndNothingIsAdded)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("x.htm"));
    openPath(path("x.htm"));
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");
    EXPECT_EQ(ws.slotCount(), 1);
    EXPECT_EQ(view.label, "noname1.htm");
}

// Every fixture goes in and comes out byte for byte, apart from the CR LF every save adds.
TEST_F(FilesFixture, EveryFixtureRoundTripsThroughOpenAndSave)
{
    const QDir data(QStringLiteral(PAGEWICK_TEST_DATA));
    const QStringList names = data.entryList({"*.htm", "*.txt"}, QDir::Files);
    ASSERT_GE(names.size(), 8);
    for (const QString& name : names) {
        const QByteArray original = readBytes(data.filePath(name));
        const QString copy = path(QStringLiteral("copy-") + name);
        writeBytes(copy, original);
        openPath(copy);
        ASSERT_EQ(view.label, copy) << name.toStdString();
        EXPECT_TRUE(files.save()) << name.toStdString();
        EXPECT_EQ(readBytes(copy), original + "\r\n") << name.toStdString();
        EXPECT_FALSE(ws.current().changed());
    }
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(FilesFixture, EachOpenAndSaveMakesTheFileTwoBytesLonger)
{
    writeBytes(path("page.htm"), "abc");
    for (int round = 0; round < 2; ++round) {
        openPath(path("page.htm"));
        files.save();
    }
    EXPECT_EQ(readBytes(path("page.htm")), "abc\r\n\r\n");
    writeBytes(path("empty.htm"), "");
    openPath(path("empty.htm"));
    files.save();
    EXPECT_EQ(readBytes(path("empty.htm")), "\r\n");
}

TEST_F(FilesFixture, SaveWritesTheNewDocumentUnderItsDefaultNameInTheProgramFolder)
{
    view.setWholeText(view.text + "x");
    ws.markChanged();
    EXPECT_TRUE(files.save());
    EXPECT_EQ(readBytes(path("noname1.htm")), (view.text + "\r\n").toLatin1());
    EXPECT_FALSE(ws.current().changed());
    EXPECT_TRUE(platform.files.calls.isEmpty());
    // Written this run: the next Save asks nothing.
    EXPECT_TRUE(files.save());
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(FilesFixture, FirstSaveOfADefaultNameAsksBeforeReplacingYesterdaysFile)
{
    writeBytes(path("noname1.htm"), "yesterday");
    platform.messages.answers.push_back(MsgResult::No);
    ws.markChanged();
    EXPECT_FALSE(files.save());
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_TRUE(platform.messages.calls[0].text.startsWith("File exists ,overwrite it ?"));
    EXPECT_EQ(platform.messages.calls[0].caption, "Save");
    EXPECT_TRUE(platform.messages.calls[0].secondIsDefault);
    EXPECT_EQ(readBytes(path("noname1.htm")), "yesterday");
    EXPECT_TRUE(ws.current().changed());
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.save());
    EXPECT_NE(readBytes(path("noname1.htm")), "yesterday");
}

TEST_F(FilesFixture, SaveAsOverwriteQuestionAnsweredNoChangesNothing)
{
    writeBytes(path("there.htm"), "old");
    ws.markChanged();
    platform.files.answers.push_back(path("there.htm"));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_FALSE(files.saveCurrentAs());
    EXPECT_EQ(platform.files.calls[0].kind, FileDialogKind::Save);
    EXPECT_EQ(platform.files.calls[0].filter, DocumentFiles::kSaveFilter);
    EXPECT_EQ(platform.messages.calls[0].text, "File exists ,overwrite it ?");
    EXPECT_EQ(ws.current().name(), "noname1.htm");
    EXPECT_EQ(view.label, "noname1.htm");
    EXPECT_TRUE(ws.current().changed());
    EXPECT_EQ(readBytes(path("there.htm")), "old");
}

TEST_F(FilesFixture, SaveAsWritesUnderTheChosenNameAsTyped)
{
    platform.files.answers.push_back(path("new name é"));
    view.setWholeText("text");
    EXPECT_TRUE(files.saveCurrentAs());
    EXPECT_EQ(view.label, path("new name é"));
    EXPECT_EQ(readBytes(path("new name é")), "text\r\n");
}

TEST_F(FilesFixture, WritingIntoAVanishedFolderIsReported)
{
    platform.files.answers.push_back(path("gone/page.htm"));
    EXPECT_FALSE(files.saveCurrentAs());
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");
    EXPECT_EQ(view.label, path("gone/page.htm"));
}

TEST_F(FilesFixture, ACharacterWindows1252CannotHoldLeadsToTheUtf8Question)
{
    platform.files.answers.push_back(path("wide.htm"));
    view.setWholeText(QString::fromUtf8("snow ☃"));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_FALSE(files.saveCurrentAs());
    EXPECT_FALSE(QFile::exists(path("wide.htm")));
    EXPECT_TRUE(ws.current().changed());
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.save());
    EXPECT_EQ(readBytes(path("wide.htm")), QString::fromUtf8("snow ☃\r\n").toUtf8());
}

TEST_F(FilesFixture, CloseFileYesThenCancelledSaveKeepsTheDocumentOpen)
{
    ws.newDocument();
    ws.markChanged();
    platform.messages.answers.push_back(MsgResult::Yes);
    files.closeFile(); // the save dialog is cancelled (no answer queued)
    EXPECT_EQ(ws.currentNumber(), 2);
    EXPECT_TRUE(ws.current().inUse());
    EXPECT_TRUE(ws.current().changed());
    const auto& q = platform.messages.calls[0];
    EXPECT_EQ(q.text, "This file has been modified\r\ndo you want to save it ?");
    EXPECT_EQ(q.caption, "Close");
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_FALSE(q.secondIsDefault);
    // No closes without saving.
    platform.messages.answers.push_back(MsgResult::No);
    files.closeFile();
    EXPECT_FALSE(ws.slot(2).inUse());
}

TEST_F(FilesFixture, ExitListsChangedDocumentsAndYesWritesEach)
{
    writeBytes(path("a.htm"), "A");
    writeBytes(path("b.htm"), "B");
    openPath(path("a.htm"));
    view.setWholeText("A2");
    openPath(path("b.htm"));
    ws.slot(2).setChanged(true);
    view.setWholeText("B2"); // marks b changed
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.askToExit());
    const auto& q = platform.messages.calls.back();
    EXPECT_EQ(q.text,
              "These files have been changed\r\nDo you want to save them:\r\n\r\n" + path("a.htm")
                  + "\r\n" + path("b.htm") + "\r\n");
    EXPECT_EQ(q.caption, "Exit");
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(readBytes(path("a.htm")), "A2\r\n");
    EXPECT_EQ(readBytes(path("b.htm")), "B2\r\n");
}

TEST_F(FilesFixture, ExitWithNothingChangedAsksNothingAndRemovesThePreview)
{
    writeBytes(path("TempPreview.htm"), "preview");
    EXPECT_TRUE(files.askToExit());
    EXPECT_TRUE(platform.messages.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(path("TempPreview.htm")));
}

TEST_F(FilesFixture, ExitCancelGoesOnAndAFailedWriteStopsTheExit)
{
    ws.markChanged();
    platform.messages.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(files.askToExit());
    ASSERT_TRUE(QDir(dir.path()).mkdir("noname1.htm")); // cannot be written
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_FALSE(files.askToExit());
    EXPECT_EQ(platform.messages.calls.back().caption, "Error");
    EXPECT_TRUE(ws.current().changed());
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_TRUE(files.askToExit());
}

TEST(TextCodec, EveryWindows1252ByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const DecodedText d = decodeDocument(all);
    EXPECT_EQ(d.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(d.text.size(), 256);
    EXPECT_EQ(d.text[0x80], QChar(0x20AC));
    EXPECT_EQ(d.text[0xA0], QChar(0xA0));
    EXPECT_EQ(encodeDocument(d.text, d.encoding, d.bom), all);
}

TEST(TextCodec, Utf8IsRecognisedOnlyWhenValid)
{
    struct Case {
        QByteArray bytes;
        TextEncoding expected;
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
        EXPECT_EQ(d.encoding, c.expected) << c.bytes.constData();
        EXPECT_EQ(d.bom, c.bom);
        EXPECT_EQ(encodeDocument(d.text, d.encoding, d.bom), c.bytes) << c.bytes.constData();
    }
}

// Browser preview -------------------------------------------------------------------------

TEST_F(FilesFixture, PreviewWritesTheTextAndCrLfInTheDocumentsEncodingAndLeavesItsStateAlone)
{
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
        ws.current().setChanged(c.changed);
        platform.shell.files.clear();
        EXPECT_TRUE(files.preview());
        EXPECT_EQ(readBytes(path("TempPreview.htm")), c.preview);
        EXPECT_EQ(platform.shell.files, QStringList{path("TempPreview.htm")});
        EXPECT_EQ(ws.current().text(), c.editorText); // stored into the slot
        EXPECT_EQ(ws.current().changed(), c.changed);
        if (!c.fileBytes.isEmpty()) {
            EXPECT_EQ(readBytes(path("own.htm")), c.fileBytes);
        }
    }
    EXPECT_FALSE(QFile::exists(path("noname1.htm")));
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(FilesFixture, TwoPreviewsOverwriteTheSameFile)
{
    view.setWholeText("first, and longer");
    files.preview();
    view.setWholeText("second");
    files.preview();
    EXPECT_EQ(readBytes(path("TempPreview.htm")), "second\r\n");
    EXPECT_EQ(platform.shell.files, QStringList(2, path("TempPreview.htm")));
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
    EXPECT_EQ(readBytes(path("TempPreview.htm")), QString::fromUtf8("snow ☃\r\n").toUtf8());
    // The preview does not decide how the document itself is saved.
    EXPECT_FALSE(ws.current().utf8());
}

TEST_F(FilesFixture, PreviewFailuresGiveTheErrorBoxNamingTheFile)
{
    const QString preview = path("TempPreview.htm");
    // A folder where the preview file goes cannot be written.
    ASSERT_TRUE(QDir(dir.path()).mkdir("TempPreview.htm"));
    EXPECT_FALSE(files.preview());
    EXPECT_TRUE(platform.shell.files.isEmpty());
    ASSERT_TRUE(QDir(dir.path()).rmdir("TempPreview.htm"));
    // A desktop with no program for the file.
    platform.shell.openFileSucceeds = false;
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
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, where folder permissions do not stop a write";
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const bool written = files.preview();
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
    EXPECT_FALSE(QFile::exists(path("TempPreview.htm")));
    files.preview();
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
    files.openPath(path("a.htm"));
    files.openPath(path("missing.htm"));
    ws.newDocument();
    files.save(); // a default name, written in the program's folder
    platform.files.answers.push_back(path("b.htm"));
    files.saveCurrentAs();
    files.preview();
    EXPECT_EQ(heard, (QStringList{path("a.htm"), path("noname3.htm"), path("b.htm")}));
}
