/*
 * Checks the splash window and the about dialog as standalone widgets, then the main window's HTML
 * and Help commands through MainWindowFixture. The splash tests cover its label text, frameless
 * flag, size and screen position (computed with twipsToPixels), dismissal by any key or click, and
 * its two-second timer. The start-up test uses ModalAnswer to look at the main window while the
 * splash is up as a modal. The remaining tests catch each modal dialog a command opens, record
 * what they need, and reject it so the trigger call can return.
 */
#include "app/aboutdialog.h"
#include "app/splashwindow.h"
#include "editor/navigatorwindow.h"
#include "gui/mainwindowfixture.h"
#include "platform/qt/windowgeometry.h"
#include "support/modalanswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace pagewick {
namespace {

// Finds a child label by object name. A missing label becomes a non-fatal failure that carries the
// name, so the report says which label was absent.
QLabel* label(QWidget* window, const char* name)
{
    auto* l = window->findChild<QLabel*>(QLatin1String(name));
    EXPECT_NE(l, nullptr) << name;
    return l;
}

TEST(SplashWindowTest, ShowsTitleVersionAndMakerBelowItsPicture)
{
    SplashWindow splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    EXPECT_EQ(label(&splash, "infoLabel")->text(),
              "Pagewick\nVersion : 1.0.0\nOrvandel Entertainment");
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.size(), QSize(twipsToPixels(6855, &splash), twipsToPixels(5970, &splash)));
    EXPECT_EQ(splash.pos(),
              splash.screen()->geometry().topLeft()
                  + QPoint(twipsToPixels(4185, &splash), twipsToPixels(1950, &splash)));
    // The three lines fit in the label.
    QLabel* info = label(&splash, "infoLabel");
    EXPECT_GE(info->height(), info->sizeHint().height());
    // geometry().bottom() is inclusive, so for a splash 400 pixels high the label must end on row
    // 398, leaving the last row 399 uncovered.
    EXPECT_EQ(info->geometry().bottom(), splash.height() - 2);
}

TEST(SplashWindowTest, AnyKeyOrAClickEndsTheWaitAtOnce)
{
    // Each entry is one way to end the wait: a letter, Tab, Shift pressed alone, a click on the
    // window, and a click on the child info label. Every one of them must hide the splash with the
    // result Accepted.
    const std::function<void(SplashWindow&)> endings[] = {
        [](SplashWindow& s) { QTest::keyClick(&s, Qt::Key_A); },
        [](SplashWindow& s) { QTest::keyClick(&s, Qt::Key_Tab); },
        [](SplashWindow& s) { QTest::keyClick(&s, Qt::Key_Shift); },
        [](SplashWindow& s) { QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(20, 20)); },
        [](SplashWindow& s) {
            QLabel* info = s.findChild<QLabel*>("infoLabel");
            QTest::mouseClick(info, Qt::LeftButton, {}, info->rect().center());
        },
    };
    for (const auto& end : endings) {
        // Each ending gets a new splash, since the one before is already closed.
        SplashWindow splash;
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        end(splash);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_EQ(splash.result(), QDialog::Accepted);
    }
}

TEST(SplashWindowTest, ClosesByItselfAfterTwoSeconds)
{
    SplashWindow splash;
    QElapsedTimer since;
    since.start();
    splash.show();
    EXPECT_TRUE(splash.closeTimer().isActive());
    EXPECT_EQ(splash.closeTimer().interval(), 2000);
    EXPECT_EQ(splash.closeTimer().timerType(), Qt::PreciseTimer);
    // At 1500 ms the splash must still be visible, so it does not close early. QTRY then polls for
    // up to 3000 ms, and the elapsed time, measured from before show(), must reach 1990 ms.
    QTest::qWait(1500);
    EXPECT_TRUE(splash.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 3000);
    EXPECT_GE(since.elapsed(), 1990);
}

TEST(SplashWindowTest, StartUpShowsItBeforeTheChildWindowsAreLaidOut)
{
    QTemporaryDir dir;
    fakes::FakePlatform platform{dir.path()};
    MainWindow window(platform.services());
    bool splashSeen = false;
    // This starts true, so the check below fails whenever the callback never runs.
    bool editorShownDuringSplash = true;
    // The callback runs while the splash is modal. It records whether the editor window is visible
    // at that moment, then presses Space to end the splash so start() can return.
    const support::ModalAnswer answer([&](QWidget* modal) {
        splashSeen = modal && modal->objectName() == "splashWindow";
        editorShownDuringSplash = window.editorWindow()->isVisibleTo(&window);
        if (modal)
            QTest::keyClick(modal, Qt::Key_Space);
    });
    window.start(MainWindow::Splash::Show);
    EXPECT_TRUE(splashSeen);
    EXPECT_FALSE(editorShownDuringSplash);
    EXPECT_TRUE(window.editorWindow()->isVisibleTo(&window));
    EXPECT_TRUE(window.navigatorWindow()->isVisibleTo(&window));
    // Once start-up has finished, the editor holds the current slot's text.
    EXPECT_EQ(window.editorWindow()->editor->wholeText(), window.workspace().current().text);
}

TEST(AboutDialogTest, ShowsTitleVersionMakerAndAddress)
{
    AboutDialog about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    EXPECT_EQ(about.windowTitle(), "About Pagewick");
    EXPECT_EQ(label(&about, "titleLabel")->text(), "Pagewick");
    EXPECT_EQ(label(&about, "versionLabel")->text(), "Version 1.0.0");
    EXPECT_EQ(label(&about, "descriptionLabel")->text(),
              "Orvandel Entertainment\nhttps://www.orvandel.example");
    EXPECT_EQ(label(&about, "disclaimerLabel")->text(), "");
    EXPECT_FALSE(label(&about, "pictureLabel")->pixmap().isNull());
    auto* line = about.findChild<QFrame*>("separatorLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->frameShape(), QFrame::HLine);
    EXPECT_EQ(line->frameShadow(), QFrame::Sunken);
    // The position is an offset from the screen's top-left corner, given in twips and converted
    // with twipsToPixels.
    EXPECT_EQ(about.pos(),
              about.screen()->geometry().topLeft()
                  + QPoint(twipsToPixels(2340, &about), twipsToPixels(1935, &about)));
}

TEST(AboutDialogTest, OkByClickEnterOrEscCloses)
{
    // Return closes the dialog only through the OK button being the default one, which is checked
    // before each closer runs.
    const std::function<void(AboutDialog&)> closers[] = {
        [](AboutDialog& a) {
            QTest::mouseClick(a.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        },
        [](AboutDialog& a) { QTest::keyClick(&a, Qt::Key_Return); },
        [](AboutDialog& a) { QTest::keyClick(&a, Qt::Key_Escape); },
    };
    for (const auto& close : closers) {
        AboutDialog about;
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        auto* ok = about.findChild<QPushButton*>("okButton");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->text(), "OK");
        EXPECT_TRUE(ok->isDefault());
        close(about);
        EXPECT_FALSE(about.isVisible());
    }
}

// Each command opens its window modally, a new one at every opening.
TEST_F(MainWindowFixture, HtmlAndHelpCommandsOpenTheirWindows)
{
    // Each case names a command and the object name and title of the dialog it must open.
    const struct {
        CommandId command;
        const char* window;
        const char* title;
    } cases[] = {
        {commands::kSpecialCharacters, "specialCharacterDialog", "Characters"},
        {commands::kComment, "commentDialog", "My comments."},
        {commands::kHorizontalRule, "ruleDialog", "Horizontal rule"},
        {commands::kAnchor, "linkDialog", "Links"},
        {commands::kParagraph, "paragraphDialog", "Paragraph"},
        {commands::kAbout, "aboutDialog", "About Pagewick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.name());
        EXPECT_TRUE(window->command(c.command)->isEnabled());
        // The toolbar is checked only for commands that have a button there.
        if (QToolButton* button = window->toolbarButton(c.command)) {
            EXPECT_TRUE(button->isEnabled());
        }
        QString opened;
        // Rejecting the dialog lets trigger() return. If no modal appears, opened stays empty and
        // the comparison below fails.
        const support::ModalAnswer answer([&](QWidget* modal) {
            if (modal) {
                opened = modal->objectName() + "|" + modal->windowTitle();
                static_cast<QDialog*>(modal)->reject();
            }
        });
        window->command(c.command)->trigger();
        EXPECT_EQ(opened, QString("%1|%2").arg(c.window, c.title));
    }
}

TEST_F(MainWindowFixture, ATagDialogStartsFromItsDefaultsAtEveryOpening)
{
    QStringList widths;
    // On the first opening the width is changed to 9 before the dialog is rejected. The second
    // opening must show "2" again, so no edit carries over. Modals without a widthEdit are
    // ignored.
    for (int opening = 0; opening < 2; ++opening) {
        const support::ModalAnswer answer([&](QWidget* modal) {
            auto* width = modal ? modal->findChild<QLineEdit*>("widthEdit") : nullptr;
            if (!width)
                return;
            widths << width->text();
            width->setText("9");
            static_cast<QDialog*>(modal)->reject();
        });
        // This goes through the toolbar button, found by the command's object name, rather than
        // through the command itself.
        window->toolbarClick(commands::kHorizontalRule.objectName());
    }
    EXPECT_EQ(widths, (QStringList{"2", "2"}));
}

} // namespace
} // namespace pagewick
