/*
 * Tests pickFile against a fake platform: each test queues one answer for the fake file dialog,
 * calls pickFile, then reads back the recorded dialog and message-box calls. A cancelled dialog
 * yields no value and no message. A chosen file with an accepted ending comes back with forward
 * slashes. Any other ending yields no value and one critical message. The same file also tests
 * fileAddress and the fixed list of colour names.
 */
#include "fakes/fakeservices.h"
#include "markup/colornames.h"
#include "markup/filepicker.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// A fresh fixture per test gives a fake platform whose program folder is /opt/pagewick; the
// dialog's start folder is expected to equal it.
struct PickerFixture : ::testing::Test {
    fakes::FakePlatform platform{QStringLiteral("/opt/pagewick")};

    // The answer is queued before the call so pickFile takes it from the fake dialog; std::nullopt
    // acts as a cancelled dialog.
    std::optional<QString> pick(const FilePickerKind& kind, std::optional<QString> answer)
    {
        platform.files.answers.push_back(std::move(answer));
        return pickFile(platform.services(), kind);
    }
};

TEST_F(PickerFixture, OpensInTheProgramFolderWithTheFirstFilterEntry)
{
    pick(picturePicker(), std::nullopt);
    ASSERT_EQ(platform.files.calls.size(), 1);
    const fakes::FileDialogCall& call = platform.files.calls.constFirst();
    EXPECT_EQ(call.kind, FileDialogKind::Open);
    EXPECT_EQ(call.filter,
              QStringLiteral("All Files(*.*)|*.*|GIF Files(*.gif)|*.gif|"
                             "JPG Files(*.jpg)|*.jpg|PNG Files(*.png)|*.png"));
    // The index expected is 1 while the All Files pair is listed first in the filter.
    EXPECT_EQ(call.selectedEntry, 1);
    EXPECT_EQ(call.startFolder, QStringLiteral("/opt/pagewick"));
    EXPECT_TRUE(platform.messages.calls.isEmpty()) << "cancelling is silent";
}

TEST_F(PickerFixture, TakesOnlyTheExactEndingsWithForwardSlashes)
{
    struct Case {
        const FilePickerKind& kind;
        const char* chosen;
        const char* expected; // nullptr: refused
    };
    // Matching depends on letter case: all-lowercase and all-uppercase endings pass, while mixed
    // case such as .Gif or .Ocx is refused. Only the listed endings count, so .jpeg fails though
    // .jpg passes. The shockwave picker refuses .swf.
    const Case cases[] = {
        {picturePicker(), "C:\\pics\\logo.gif", "C:/pics/logo.gif"},
        {picturePicker(), "/home/u/LOGO.GIF", "/home/u/LOGO.GIF"},
        {picturePicker(), "/home/u/a.JPG", "/home/u/a.JPG"},
        {picturePicker(), "/home/u/a.png", "/home/u/a.png"},
        {picturePicker(), "/home/u/a.Gif", nullptr},
        {picturePicker(), "/home/u/a.jpeg", nullptr},
        {picturePicker(), "/home/u/a.bmp", nullptr},
        {activeXPicker(), "C:\\ocx\\grid.OCX", "C:/ocx/grid.OCX"},
        {activeXPicker(), "grid.Ocx", nullptr},
        {aviPicker(), "C:\\movies\\a.avi", "C:/movies/a.avi"},
        {aviPicker(), "C:\\movies\\a.Avi", nullptr},
        {flashPicker(), "/m/intro.swf", "/m/intro.swf"},
        {flashPicker(), "/m/intro.SWF", "/m/intro.SWF"},
        {shockwavePicker(), "/m/game.dcr", "/m/game.dcr"},
        {shockwavePicker(), "/m/game.swf", nullptr},
    };
    for (const Case& c : cases) {
        // Only messages are cleared each round, so the count checks below see this choice alone;
        // the dialog call list keeps growing.
        platform.messages.calls.clear();
        const std::optional<QString> got = pick(c.kind, QString::fromLatin1(c.chosen));
        if (c.expected) {
            EXPECT_EQ(got, std::optional<QString>(QString::fromLatin1(c.expected))) << c.chosen;
            EXPECT_TRUE(platform.messages.calls.isEmpty()) << c.chosen;
        } else {
            EXPECT_FALSE(got.has_value()) << c.chosen;
            ASSERT_EQ(platform.messages.calls.size(), 1) << c.chosen;
            const fakes::MessageCall& m = platform.messages.calls.constFirst();
            EXPECT_EQ(m.text, QStringLiteral("Format not supported !"));
            EXPECT_EQ(m.caption, QStringLiteral("Open"));
            EXPECT_EQ(m.icon, MsgIcon::Critical);
            EXPECT_EQ(m.buttons, MsgButtons::Ok);
        }
    }
}

TEST(FileAddress, PutsThreeSlashesBeforeTheFirstFolder)
{
    const QList<QPair<const char*, const char*>> cases = {
        {"C:/web/bg.gif", "file:///C:/web/bg.gif"},
        {"/home/u/pics/bg.png", "file:///home/u/pics/bg.png"},
        {"//server/share/bg.GIF", "file://///server/share/bg.GIF"},
        {"", "file:///"},
    };
    for (const auto& [path, address] : cases)
        EXPECT_EQ(fileAddress(QLatin1String(path)), QLatin1String(address)) << path;
}

TEST(ColorNames, AreTheSixteenNamesInAlphabeticalOrder)
{
    const QStringList expected = {
        QStringLiteral("Aqua"),    QStringLiteral("Black"),  QStringLiteral("Blue"),
        QStringLiteral("Fuchsia"), QStringLiteral("Gray"),   QStringLiteral("Green"),
        QStringLiteral("Lime"),    QStringLiteral("Maroon"), QStringLiteral("Navy"),
        QStringLiteral("Olive"),   QStringLiteral("Purple"), QStringLiteral("Red"),
        QStringLiteral("Silver"),  QStringLiteral("Teal"),   QStringLiteral("White"),
        QStringLiteral("Yellow"),
    };
    // The whole list is compared, so both the count and the order must match.
    EXPECT_EQ(colorNames(), expected);
}

} // namespace
} // namespace pagewick
