/*
 * Drives the validator dialog through its Qt controls against the scripted platform from the
 * fakes. The tests check its idle layout, a full run over the new-page template, the summary box,
 * repeated runs and how the dialog closes. Each test builds the dialog from platform.services(),
 * and some swap in a SummaryWatch as the message box so they can act while the summary is up.
 * TitleRecorder catches caption changes through an event filter, which gives the order of the step
 * names. The run happens inside the Start click: the click returns only after the summary box has
 * been shown and answered.
 */
#include "fakes/fakeservices.h"
#include "support/qtprinters.h"
#include "validator/ui/validatordialog.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "workspace/newpage.h"

namespace pagewick {
namespace {

// Built once when the tests load; several tests run over this same text, and its length is the
// value the progress bar is expected to reach.
const QString kTemplatePage = newPageTemplate();

// Records every caption the dialog shows.
class TitleRecorder : public QObject {
public:
    // Captions set before the recorder exists are not recorded, so a recorder made after
    // construction sees only the captions the run sets.
    explicit TitleRecorder(QWidget* watched) : m_watched(watched)
    {
        watched->installEventFilter(this);
    }
    // Returns false so the dialog still gets every event; each title change of the watched widget
    // is appended in order, repeats included.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object == m_watched && event->type() == QEvent::WindowTitleChange)
            titles << m_watched->windowTitle();
        return false;
    }
    QStringList titles;

private:
    QWidget* m_watched;
};

// A summary box that lets the test look at the dialog while the box is up.
class SummaryWatch : public MessageBox {
public:
    // Records the text and runs onShow while the run is still waiting on the box, so a test can
    // inspect or poke the dialog mid-run; it always answers Ok.
    MsgResult show(const QString& text, const QString&, MsgButtons, MsgIcon, bool) override
    {
        texts << text;
        if (onShow)
            onShow();
        return MsgResult::Ok;
    }
    std::function<void()> onShow;
    QStringList texts;
};

class ValidatorDialogTest : public ::testing::Test {
protected:
    // Looks a child up by object name; a missing child is a non-fatal failure that names it, and
    // the call then returns nullptr.
    template <typename T> T* control(ValidatorDialog& dialog, const char* name)
    {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString shownReport(ValidatorDialog& dialog)
    {
        return control<QPlainTextEdit>(dialog, "reportBox")->toPlainText();
    }

    // Each test gets a fresh scripted platform, whose beep, busy, clock and messages fakes count
    // what the dialog asked of the platform.
    fakes::FakePlatform platform;
};

TEST_F(ValidatorDialogTest, OpensIdleWithItsControls)
{
    Services services = platform.services();
    ValidatorDialog dialog(kTemplatePage, services);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Quillet Validator"));
    auto* start = control<QPushButton>(dialog, "startButton");
    auto* cancel = control<QPushButton>(dialog, "cancelButton");
    auto* text = control<QPlainTextEdit>(dialog, "reportBox");
    auto* bar = control<QProgressBar>(dialog, "progressBar");
    ASSERT_TRUE(start && cancel && text && bar);
    EXPECT_EQ(start->text(), QStringLiteral("Start"));
    EXPECT_TRUE(start->isDefault());
    EXPECT_EQ(start->toolTip(), QStringLiteral("Validate"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_EQ(bar->value(), 0);
    // Equal minimum and maximum sizes mean the dialog cannot be resized, and the window flags
    // carry no minimize or maximize button.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Nothing runs before Start.
    EXPECT_EQ(platform.beep.count, 0);
    EXPECT_TRUE(platform.messages.calls.isEmpty());
}

// The buttons are as tall as their captions need and stand whole inside the window, as far in
// from its right edge as from its left and clear of its bottom: with the usual font and with
// one half as large again (as at 144 dpi).
TEST_F(ValidatorDialogTest, TheButtonsStandWholeInsideTheWindowAtEveryFontSize)
{
    // Saved and restored at the end because QApplication::setFont changes the font for every later
    // test in the same process.
    const QFont usual = QApplication::font();
    for (const double scale : {1.0, 1.5}) {
        QFont font = usual;
        font.setPointSizeF(usual.pointSizeF() * scale);
        QApplication::setFont(font);
        Services services = platform.services();
        ValidatorDialog dialog(kTemplatePage, services);
        const QRect start = dialog.startButton->geometry();
        const QRect cancel = dialog.cancelButton->geometry();
        for (const QPushButton* button : {dialog.startButton, dialog.cancelButton})
            EXPECT_GE(button->height(), button->sizeHint().height()) << scale;
        EXPECT_GT(start.left(), 0) << scale;
        // QRect::right() is the last pixel column, so the right margin is width - 1 - right(); for
        // example, a 300-wide dialog whose Cancel button ends at column 289 has a margin of 10,
        // which must equal the Start button's left.
        EXPECT_EQ(dialog.width() - 1 - cancel.right(), start.left()) << scale;
        EXPECT_GT(dialog.height() - 1 - std::max(start.bottom(), cancel.bottom()), 0) << scale;
        // The report box must end above the top of the buttons.
        EXPECT_LT(dialog.reportBox->geometry().bottom(), start.top()) << scale;
    }
    QApplication::setFont(usual);
}

// The caption names each step as it starts: fifteen step names, then Finished..., matching the 15
// sections the summary counts.
TEST_F(ValidatorDialogTest, TemplatePageRunsThroughEveryStepWithoutErrors)
{
    Services services = platform.services();
    ValidatorDialog dialog(kTemplatePage, services);
    dialog.show();
    TitleRecorder recorder(&dialog);
    QTest::mouseClick(control<QPushButton>(dialog, "startButton"), Qt::LeftButton);

    EXPECT_EQ(dialog.report(), QStringLiteral("No errors detected..."));
    EXPECT_EQ(shownReport(dialog), QStringLiteral("No errors detected..."));
    EXPECT_EQ(
        recorder.titles,
        QStringList({"<> signs", "HTML tag", "HEAD Tag", "TITLE tag", "BODY", "1 letter tags..",
                     "2 letter tags..", "3 letter tags..", "4 letter tags..", "5 letter tags..",
                     "6 letter tags..", "7 letter tags..", "8 letter tags..", "10 letter tags..",
                     "Comment tags..", "Finished..."}));
    // The busy pointer is shown for the run and taken away before the summary.
    EXPECT_EQ(platform.busy.states, QList<bool>({true, false}));
    EXPECT_EQ(platform.beep.count, 1);
    auto* bar = control<QProgressBar>(dialog, "progressBar");
    // The bar's range is the text length in characters, and a finished run leaves the bar at its
    // maximum.
    EXPECT_EQ(bar->maximum(), kTemplatePage.size());
    EXPECT_EQ(bar->value(), kTemplatePage.size());
}

TEST_F(ValidatorDialogTest, SummaryNamesElapsedMinutesAndCharactersChecked)
{
    const QLocale saved;
    // The German locale writes the decimal separator as a comma, so the elapsed time shows as 1,5;
    // the default is restored right after the click so later tests keep the usual locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Start at 100.4 s of the day (taken as 100), end at 190 s: a minute and a half.
    platform.clock.times = {100.4, 190.0};
    // Pads with spaces and cuts to exactly 1000 characters, whatever the template's length, so the
    // summary reads 1000 X 15 = 15000.
    const QString text = (kTemplatePage + QString(1000, QLatin1Char(' '))).left(1000);
    Services services = platform.services();
    ValidatorDialog dialog(text, services);
    QTest::mouseClick(control<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    QLocale::setDefault(saved);

    ASSERT_EQ(platform.messages.calls.size(), 1);
    const fakes::MessageCall& call = platform.messages.calls.constFirst();
    EXPECT_EQ(call.text,
              QStringLiteral("Done..in 1,5 minutes\r\nI've checked 1000(Char) X "
                             "15(sections) = 15000 Characters.."));
    EXPECT_EQ(call.caption, QStringLiteral("Quillet Validator"));
    EXPECT_EQ(call.buttons, MsgButtons::Ok);
    EXPECT_EQ(call.icon, MsgIcon::Information);
}

TEST_F(ValidatorDialogTest, SecondRunGivesTheSameReportAndReenablesTheButtons)
{
    // Counting the brackets: the seven tags give seven < and seven >, and "a < b" adds one more <,
    // hence 8 against 7. The text has no head or title, two <p> that are never closed and one
    // stray </b>.
    const QString text = QStringLiteral("<html><body><p>one<p>two</b></body></html> a < b");
    const QString expected
        = QStringLiteral("Difference: You have 8 < sign(s) and 7 > sign(s)...you either forgot to "
                         "enclose your tags between <...> or you're trying to enter a text with "
                         "the < or > signs instead of the special characters &lt;(less then) and "
                         "&gt;(greater then)...\r\n\r\n"
                         "<head></head> open and close tags are missing...\r\n\r\n"
                         "<title></title> open and close tags are missing...\r\n\r\n"
                         "I found 2 <p> open tag(s) without a close tag </p>\r\n\r\n"
                         "I found 1 </b> close tag(s) without an open tag <b>\r\n\r\n");
    SummaryWatch summary;
    Services services = platform.services();
    // The fake's own message recorder is bypassed here, so summary.texts holds the summary text of
    // each run.
    services.messages = &summary;
    ValidatorDialog dialog(text, services);
    auto* start = control<QPushButton>(dialog, "startButton");
    auto* cancel = control<QPushButton>(dialog, "cancelButton");
    QList<bool> enabledDuringSummary;
    // Runs mid-click while the summary is shown, and records whether either button was enabled at
    // that moment.
    summary.onShow = [&] { enabledDuringSummary << (start->isEnabled() || cancel->isEnabled()); };

    QString shown = expected;
    // The report itself keeps CR LF, but the plain text read back from the report box has LF line
    // ends, so the expected shown text is converted.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (int run = 0; run < 2; ++run) {
        QTest::mouseClick(start, Qt::LeftButton);
        EXPECT_EQ(dialog.report(), expected) << "run " << run;
        EXPECT_EQ(shownReport(dialog), shown) << "run " << run;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Finished..."));
        EXPECT_TRUE(start->isEnabled());
        EXPECT_TRUE(cancel->isEnabled());
    }
    EXPECT_EQ(enabledDuringSummary, QList<bool>({false, false}));
    EXPECT_EQ(platform.beep.count, 2);
    EXPECT_EQ(summary.texts.size(), 2);
}

// Escape, reject() and close() all arrive while the run is waiting on its summary box, and none of
// them rejects or hides the dialog; once the run is over, Cancel rejects it once and hides it.
TEST_F(ValidatorDialogTest, CancelClosesTheDialogButNothingStopsARun)
{
    SummaryWatch summary;
    Services services = platform.services();
    services.messages = &summary;
    ValidatorDialog dialog(kTemplatePage, services);
    dialog.show();
    QSignalSpy rejected(&dialog, &QDialog::rejected);

    // Escape and the close box while the run is still under way (its summary box is up).
    summary.onShow = [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.reject();
        dialog.close();
    };
    QTest::mouseClick(control<QPushButton>(dialog, "startButton"), Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_TRUE(dialog.isVisible());

    summary.onShow = nullptr;
    QTest::mouseClick(control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace pagewick
