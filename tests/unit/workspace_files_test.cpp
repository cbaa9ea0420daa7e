#include "fakes/fakeservices.h"
#include "fakes/textview.h"
#include "workspace/documentfiles.h"
#include "workspace/fileio.h"
#include "workspace/textcodec.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct FilesFixture : ::testing::Test {
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    fakes::TextView view;
    Workspace ws{view, platform.messages};
    DocumentFiles files{platform.services(), ws};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        view.onChanged = [this] { ws.OnTextChanged(); };
        ws.Start();
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    void OpenPath(const QString& path)
    {
        platform.files.answers.push_back(path);
        files.Open();
    }
};

} // namespace

TEST(DocumentFilesNames, OpenAcceptsOnlyTheExactEndings)
{
    for (const char* ok : {"page.HTML", "page.htm", "notes.TXT", "site.css", "menu.js", "data.XML",
                           "a.xhtml", "anyxml", "fooHTML", "x.JS", "y.CSS"})
        EXPECT_TRUE(DocumentFiles::AcceptedForOpen(ok)) << ok;
    for (const char* bad : {"page.Htm", "page.HTM5", "style.Css", "a.Js", "b.jpeg", "htm", ""})
        EXPECT_FALSE(DocumentFiles::AcceptedForOpen(bad)) << bad;
}

TEST_F(FilesFixture, OpenRefusesUnsupportedAndMissingFiles)
{
    OpenPath(Path("page.Htm"));
    OpenPath(Path("missing.htm"));
    platform.files.answers.push_back(std::nullopt);
    files.Open(); // cancelled: silent
    ASSERT_EQ(platform.messages.calls.size(), 2);
    EXPECT_EQ(platform.messages.calls[0].text, "Unsupported format..");
    EXPECT_EQ(platform.messages.calls[0].caption, "Open");
    EXPECT_EQ(platform.messages.calls[0].icon, MsgIcon::Critical);
    EXPECT_EQ(platform.messages.calls[1].text, "You requested a file that doesn't exist..");
    EXPECT_EQ(platform.messages.calls[1].caption, "Error");
    EXPECT_EQ(ws.docCount(), 1);
    ASSERT_EQ(platform.files.calls.size(), 3);
    EXPECT_EQ(platform.files.calls[0].filter, DocumentFiles::kOpenFilter);
    EXPECT_EQ(platform.files.calls[0].selectedEntry, 1);
    EXPECT_EQ(platform.files.calls[0].startFolder, dir.path());
}

TEST_F(FilesFixture, AFolderNamedLikeAPageIsReportedAndNothingIsAdded)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("x.htm"));
    OpenPath(Path("x.htm"));
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");
    EXPECT_EQ(ws.docCount(), 1);
    EXPECT_EQ(view.label, "noname1.htm");
}

// Every fixture goes in and comes out byte for byte, apart from the CR LF every save adds.
TEST_F(FilesFixture, EveryFixtureRoundTripsThroughOpenAndSave)
{
    const QDir data(QStringLiteral(PAGEWICK_TEST_DATA));
    const QStringList names = data.entryList({"*.htm", "*.txt"}, QDir::Files);
    ASSERT_GE(names.size(), 8);
    for (const QString& name : names) {
        const QByteArray original = ReadBytes(data.filePath(name));
        const QString copy = Path(QStringLiteral("copy-") + name);
        WriteBytes(copy, original);
        OpenPath(copy);
        ASSERT_EQ(view.label, copy) << name.toStdString();
        EXPECT_TRUE(files.Save()) << name.toStdString();
        EXPECT_EQ(ReadBytes(copy), original + "\r\n") << name.toStdString();
        EXPECT_FALSE(ws.current().schimbat());
    }
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(FilesFixture, EachOpenAndSaveMakesTheFileTwoBytesLonger)
{
    WriteBytes(Path("page.htm"), "abc");
    for (int round = 0; round < 2; ++round) {
        OpenPath(Path("page.htm"));
        files.Save();
    }
    EXPECT_EQ(ReadBytes(Path("page.htm")), "abc\r\n\r\n");
    WriteBytes(Path("empty.htm"), "");
    OpenPath(Path("empty.htm"));
    files.Save();
    EXPECT_EQ(ReadBytes(Path("empty.htm")), "\r\n");
}

TEST_F(FilesFixture, SaveWritesTheNewDocumentUnderItsDefaultNameInTheProgramFolder)
{
    view.setWholeText(view.text + "x");
    ws.MarkChanged();
    EXPECT_TRUE(files.Save());
    EXPECT_EQ(ReadBytes(Path("noname1.htm")), (view.text + "\r\n").toLatin1());
    EXPECT_FALSE(ws.current().schimbat());
    EXPECT_TRUE(platform.files.calls.isEmpty());
    // Written this run: the next Save asks nothing.
    EXPECT_TRUE(files.Save());
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

TEST_F(FilesFixture, FirstSaveOfADefaultNameAsksBeforeReplacingYesterdaysFile)
{
    WriteBytes(Path("noname1.htm"), "yesterday");
    platform.messages.answers.push_back(MsgResult::No);
    ws.MarkChanged();
    EXPECT_FALSE(files.Save());
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_TRUE(platform.messages.calls[0].text.startsWith("File exists ,overwrite it ?"));
    EXPECT_EQ(platform.messages.calls[0].caption, "Save");
    EXPECT_TRUE(platform.messages.calls[0].secondIsDefault);
    EXPECT_EQ(ReadBytes(Path("noname1.htm")), "yesterday");
    EXPECT_TRUE(ws.current().schimbat());
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.Save());
    EXPECT_NE(ReadBytes(Path("noname1.htm")), "yesterday");
}

TEST_F(FilesFixture, SaveAsOverwriteQuestionAnsweredNoChangesNothing)
{
    WriteBytes(Path("there.htm"), "old");
    ws.MarkChanged();
    platform.files.answers.push_back(Path("there.htm"));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_FALSE(files.SaveCurrentAs());
    EXPECT_EQ(platform.files.calls[0].kind, FileDialogKind::Save);
    EXPECT_EQ(platform.files.calls[0].filter, DocumentFiles::kSaveFilter);
    EXPECT_EQ(platform.messages.calls[0].text, "File exists ,overwrite it ?");
    EXPECT_EQ(ws.current().numele(), "noname1.htm");
    EXPECT_EQ(view.label, "noname1.htm");
    EXPECT_TRUE(ws.current().schimbat());
    EXPECT_EQ(ReadBytes(Path("there.htm")), "old");
}

TEST_F(FilesFixture, SaveAsWritesUnderTheChosenNameAsTyped)
{
    platform.files.answers.push_back(Path("new name é"));
    view.setWholeText("text");
    EXPECT_TRUE(files.SaveCurrentAs());
    EXPECT_EQ(view.label, Path("new name é"));
    EXPECT_EQ(ReadBytes(Path("new name é")), "text\r\n");
}

TEST_F(FilesFixture, WritingIntoAVanishedFolderIsReported)
{
    platform.files.answers.push_back(Path("gone/page.htm"));
    EXPECT_FALSE(files.SaveCurrentAs());
    ASSERT_EQ(platform.messages.calls.size(), 1);
    EXPECT_EQ(platform.messages.calls[0].caption, "Error");
    EXPECT_EQ(view.label, Path("gone/page.htm"));
}

TEST_F(FilesFixture, ACharacterWindows1252CannotHoldLeadsToTheUtf8Question)
{
    platform.files.answers.push_back(Path("wide.htm"));
    view.setWholeText(QString::fromUtf8("snow ☃"));
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_FALSE(files.SaveCurrentAs());
    EXPECT_FALSE(QFile::exists(Path("wide.htm")));
    EXPECT_TRUE(ws.current().schimbat());
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.Save());
    EXPECT_EQ(ReadBytes(Path("wide.htm")), QString::fromUtf8("snow ☃\r\n").toUtf8());
}

TEST_F(FilesFixture, CloseFileYesThenCancelledSaveKeepsTheDocumentOpen)
{
    ws.New();
    ws.MarkChanged();
    platform.messages.answers.push_back(MsgResult::Yes);
    files.CloseFile(); // the save dialog is cancelled (no answer queued)
    EXPECT_EQ(ws.curDoc(), 2);
    EXPECT_TRUE(ws.current().util());
    EXPECT_TRUE(ws.current().schimbat());
    const auto& q = platform.messages.calls[0];
    EXPECT_EQ(q.text, "This file has been modified\r\ndo you want to save it ?");
    EXPECT_EQ(q.caption, "Close");
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_FALSE(q.secondIsDefault);
    // No closes without saving.
    platform.messages.answers.push_back(MsgResult::No);
    files.CloseFile();
    EXPECT_FALSE(ws.slot(2).util());
}

TEST_F(FilesFixture, ExitListsChangedDocumentsAndYesWritesEach)
{
    WriteBytes(Path("a.htm"), "A");
    WriteBytes(Path("b.htm"), "B");
    OpenPath(Path("a.htm"));
    view.setWholeText("A2");
    OpenPath(Path("b.htm"));
    ws.slot(2).setSchimbat(true);
    view.setWholeText("B2"); // marks b changed
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_TRUE(files.Exit());
    const auto& q = platform.messages.calls.back();
    EXPECT_EQ(q.text, "These files have been changed\r\nDo you want to save them:\r\n\r\n" +
                          Path("a.htm") + "\r\n" + Path("b.htm") + "\r\n");
    EXPECT_EQ(q.caption, "Exit");
    EXPECT_EQ(q.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ReadBytes(Path("a.htm")), "A2\r\n");
    EXPECT_EQ(ReadBytes(Path("b.htm")), "B2\r\n");
}

TEST_F(FilesFixture, ExitWithNothingChangedAsksNothingAndRemovesThePreview)
{
    WriteBytes(Path("TempPreview.htm"), "preview");
    EXPECT_TRUE(files.Exit());
    EXPECT_TRUE(platform.messages.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(Path("TempPreview.htm")));
}

TEST_F(FilesFixture, ExitCancelGoesOnAndAFailedWriteStopsTheExit)
{
    ws.MarkChanged();
    platform.messages.answers.push_back(MsgResult::Cancel);
    EXPECT_FALSE(files.Exit());
    ASSERT_TRUE(QDir(dir.path()).mkdir("noname1.htm")); // cannot be written
    platform.messages.answers.push_back(MsgResult::Yes);
    EXPECT_FALSE(files.Exit());
    EXPECT_EQ(platform.messages.calls.back().caption, "Error");
    EXPECT_TRUE(ws.current().schimbat());
    platform.messages.answers.push_back(MsgResult::No);
    EXPECT_TRUE(files.Exit());
}

TEST(TextCodec, EveryWindows1252ByteRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const DecodedText d = DecodeDocument(all);
    EXPECT_EQ(d.encoding, TextEncoding::Windows1252);
    EXPECT_EQ(d.text.size(), 256);
    EXPECT_EQ(d.text[0x80], QChar(0x20AC));
    EXPECT_EQ(d.text[0xA0], QChar(0xA0));
    EXPECT_EQ(EncodeDocument(d.text, d.encoding, d.bom), all);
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
        {"<meta charset=\"utf-8\">caf\xe9", TextEncoding::Windows1252, false}, // declared, not valid
        {"plain ascii", TextEncoding::Windows1252, false},
    };
    for (const Case& c : cases) {
        const DecodedText d = DecodeDocument(c.bytes);
        EXPECT_EQ(d.encoding, c.expected) << c.bytes.constData();
        EXPECT_EQ(d.bom, c.bom);
        EXPECT_EQ(EncodeDocument(d.text, d.encoding, d.bom), c.bytes) << c.bytes.constData();
    }
}
