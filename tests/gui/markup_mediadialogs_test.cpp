/*
 * Tests the media tag dialogs in a table driven by dialogCases: each DialogCase builds its dialog
 * on a fresh MarkupTargetHost and lists the frames, the typed text, the queued picker answers and
 * the markup that Ready must insert. Free helpers find, click and frameTitles take the place of a
 * fixture. Picker answers are queued before their buttons are clicked and are used one per click,
 * in order. The movie chooser tests drive openMovieDialog through ModalAnswer and polling timers,
 * to learn which modal dialog opens after the chooser and whether the chooser is gone by then.
 */
#include "markup/ui/activexdialog.h"
#include "markup/ui/avidialog.h"
#include "markup/ui/imagedialog.h"
#include "markup/ui/moviedialog.h"
#include "support/markuptargethost.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pagewick {
namespace {

// The caption colours of the AVI scale switch when it is off and when it is on.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
// The colours the editor shows the inserted markup in; the ActiveX and movie dialogs share the
// first, and the AVI dialog uses the second.
const QColor kObjectColour(255, 109, 29);
const QColor kAviColour(0, 64, 128);

// Records a failure naming the child when it is missing, and returns the null pointer.
template <typename W> W* find(QWidget* dialog, const char* name)
{
    W* w = dialog->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void click(QWidget* dialog, const char* name)
{
    // Clicks the centre of the button, which is where QTest clicks when no position is given.
    QTest::mouseClick(find<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// Left unsorted, so each case's frame list must follow the order findChildren returns.
QStringList frameTitles(QWidget* dialog)
{
    QStringList titles;
    for (QGroupBox* frame : dialog->findChildren<QGroupBox*>())
        titles << frame->title();
    return titles;
}

using MakeDialog = std::function<std::unique_ptr<QDialog>(support::MarkupTargetHost&)>;

// For dialogs whose constructor takes only services and target.
template <typename D> MakeDialog maker()
{
    return [](support::MarkupTargetHost& host) {
        return std::make_unique<D>(host.platform.services(), host.target);
    };
}

// player is captured by value, so the maker stays valid after this call returns.
MakeDialog movieMaker(MoviePlayer player)
{
    return [player](support::MarkupTargetHost& host) {
        return std::make_unique<MovieDialog>(player, host.platform.services(), host.target);
    };
}

struct DialogCase {
    const char* title;
    MakeDialog make;
    QStringList frames;
    QList<QPair<const char*, QString>> typed; // box, text
    QStringList picked;                       // answers for the picker buttons, in order
    // Clicked in order; each click takes the next answer from picked.
    QStringList pickerButtons;
    QString markup;
    QColor colour;
};

// The exact text expected, CR LF line breaks included. The picked backslash path comes back with
// forward slashes in both places, and the typed width and height appear unquoted.
const QString kFlashMarkup = QStringLiteral(
    "<object classid=\"clsid:D27CDB6E\" "
    "codebase=http://active.macromedia.com/flash2/cabs/swflash.cab#version=4,0,0,0>\r\n"
    "<param name=movie value=\"C:/movies/intro.swf\">\r\n"
    "<PARAM NAME=quality VALUE=high>\r\n"
    "<PARAM NAME=devicefont VALUE=true>\r\n"
    "<embed src=\"C:/movies/intro.swf\" width=400 height=300 quality=high devicefont=true "
    "type=\"application/x-shockwave-flash\" pluginspage=\"http://www.macromedia.com/shockwave/"
    "download/index.cgi?P1_Prod_Version=ShockwaveFlash\"></embed>\r\n"
    "</object>");
// No width or height is typed for this case, so both are written empty. Unlike the text above,
// this one ends with a line break.
const QString kShockwaveMarkup = QStringLiteral(
    "<object classid=\"clsid:166B1BCA\" codebase=\"http://download.macromedia.com/pub/shockwave/"
    "cabs/director/sw.cab#version=7,0,0,0\" width=\"\" height=\"\">\r\n"
    "<param name=\"src\" value=\"/m/game.DCR\">\r\n"
    "<embed src=\"/m/game.DCR\" pluginspage=\"http://www.macromedia.com/shockwave/download/\" "
    "width=\"\" height=\"\"></embed>\r\n"
    "</object>\r\n");

// Built anew on every call, so each test gets its own makers and lists.
QList<DialogCase> dialogCases()
{
    return {
        {"ActiveX",
         maker<ActiveXDialog>(),
         {"CLASSID", "OCX file"},
         {},
         {},
         {},
         QStringLiteral(R"(<object classid="" codebase=""></object>)"),
         kObjectColour},
        {"AVI",
         maker<AviDialog>(),
         {"Select your movie", "Default picture", "Scale", "How many loops ?"},
         {},
         {QStringLiteral("C:\\movies\\a.avi"), QStringLiteral("/pics/p.gif")},
         {"movieButton", "pictureButton"},
         QStringLiteral(R"(<img src="/pics/p.gif" dynsrc="C:/movies/a.avi" loop="-1">)"),
         kAviColour},
        {"Flash",
         movieMaker(MoviePlayer::Flash),
         {"CLASSID", "SWF", "Scale"},
         {{"classIdEdit", QStringLiteral("clsid:D27CDB6E")},
          {"widthEdit", QStringLiteral("400")},
          {"heightEdit", QStringLiteral("300")}},
         {QStringLiteral("C:\\movies\\intro.swf")},
         {"movieButton"},
         kFlashMarkup,
         kObjectColour},
        {"Shockwave",
         movieMaker(MoviePlayer::Shockwave),
         {"CLASSID", "DCR", "Scale"},
         {{"classIdEdit", QStringLiteral("clsid:166B1BCA")}},
         {QStringLiteral("/m/game.DCR")},
         {"movieButton"},
         kShockwaveMarkup,
         kObjectColour},
    };
}

TEST(MediaDialogs, ReadyInsertsTheMarkupInTheDialogsColourAndRecordsOnce)
{
    // A new host for each case, so no case sees another's editor text, history or queued answers.
    for (const DialogCase& c : dialogCases()) {
        support::MarkupTargetHost host;
        std::unique_ptr<QDialog> dialog = c.make(host);
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), QLatin1String(c.title));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << c.title;
        EXPECT_EQ(frameTitles(dialog.get()), c.frames) << c.title;
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            // loopsEdit is the only box that opens with text; every other line edit must start
            // empty.
            const bool hasDefault = edit->objectName() == QLatin1String("loopsEdit");
            EXPECT_EQ(edit->text().isEmpty(), !hasDefault)
                << c.title << edit->objectName().toStdString();
        }

        for (const auto& [box, text] : c.typed)
            find<QLineEdit>(dialog.get(), box)->setText(text);
        for (const QString& answer : c.picked)
            host.platform.files.answers.push_back(answer);
        for (const QString& button : c.pickerButtons)
            click(dialog.get(), button.toLatin1());

        // Done after the picks, so the snapshot count covers only what Ready adds.
        host.startWithAbc();
        const int snapshots = host.workspace.history().lastIndex();
        click(dialog.get(), "readyButton");
        EXPECT_EQ(host.editor()->wholeText(), u'a' + c.markup + QStringLiteral("bc")) << c.title;
        EXPECT_EQ(host.editor()->caretPosition(), 1 + c.markup.size()) << c.title;
        EXPECT_EQ(host.colourAt(1), c.colour) << c.title;
        EXPECT_EQ(host.workspace.history().lastIndex(), snapshots + 1) << c.title;
        EXPECT_EQ(host.workspace.historyEntry(snapshots + 1), host.editor()->wholeText());
        EXPECT_TRUE(host.workspace.current().changed) << c.title;
        EXPECT_FALSE(dialog->isVisible()) << c.title;
        // No message boxes at all, so every pick above was accepted.
        EXPECT_TRUE(host.platform.messages.calls.isEmpty()) << c.title;
    }
}

TEST(MediaDialogs, CancelAndEscapeCloseWithoutAChange)
{
    for (const DialogCase& c : dialogCases()) {
        // Each dialog is closed once with the Cancel button and once with Escape, each time on its
        // own host.
        for (const bool escape : {false, true}) {
            support::MarkupTargetHost host;
            host.startWithAbc();
            const int snapshots = host.workspace.history().lastIndex();
            std::unique_ptr<QDialog> dialog = c.make(host);
            dialog->show();
            if (escape)
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            else
                click(dialog.get(), "cancelButton");
            EXPECT_FALSE(dialog->isVisible()) << c.title;
            // Both ways must end with Rejected and leave the text, the history and the changed
            // flag as they were.
            EXPECT_EQ(dialog->result(), QDialog::Rejected) << c.title;
            EXPECT_EQ(host.editor()->wholeText(), QStringLiteral("abc")) << c.title;
            EXPECT_EQ(host.workspace.history().lastIndex(), snapshots) << c.title;
            EXPECT_FALSE(host.workspace.current().changed) << c.title;
        }
    }
}

// Nothing is clipped: every caption, label and button gets at least the width its text asks
// for, at whatever scale the test runs (QT_SCALE_FACTOR=1.5 included).
TEST(MediaDialogs, EveryDialogFitsItsContents)
{
    QList<DialogCase> cases = dialogCases();
    // Only the title and the maker are filled in, because this test uses nothing else from a case.
    cases.append({"<img> tag manager", maker<ImageDialog>(), {}, {}, {}, {}, {}, {}});
    // The trailing space is part of the chooser's title.
    cases.append({"Flash or Shockwave ",
                  [](support::MarkupTargetHost&) { return std::make_unique<MovieChooser>(); },
                  {},
                  {},
                  {},
                  {},
                  {},
                  {}});
    for (const DialogCase& c : cases) {
        support::MarkupTargetHost host;
        std::unique_ptr<QDialog> dialog = c.make(host);
        dialog->show();
        // The shown size must equal the layout's size hint.
        EXPECT_EQ(dialog->size(), dialog->sizeHint()) << c.title;
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            // Names the dialog and the widget in failure messages.
            const std::string what = c.title + (' ' + w->objectName().toStdString());
            // Push buttons are checked first, since they would also match the QAbstractButton
            // branch below.
            if (auto* button = qobject_cast<QPushButton*>(w)) {
                // Push buttons may be narrower than the style's usual minimum, never than
                // their text.
                const int text = button->fontMetrics().horizontalAdvance(button->text())
                    + button->style()->pixelMetric(QStyle::PM_ButtonMargin);
                EXPECT_GE(button->width(), text) << what;
            } else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)
                       || qobject_cast<QGroupBox*>(w)) {
                // Labels, other buttons and group boxes must be at least their minimum size hint
                // in both width and height.
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << what;
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << what;
            }
        }
    }
}

TEST(AviDialog, ScaleSwitchTurnsTheSizeOnAndOffAndBack)
{
    support::MarkupTargetHost host;
    AviDialog dialog(host.platform.services(), host.target);
    dialog.show();
    // The loops box starts at -1, which the note beside it explains.
    EXPECT_EQ(find<QLineEdit>(&dialog, "loopsEdit")->text(), QStringLiteral("-1"));
    EXPECT_EQ(find<QLabel>(&dialog, "loopsNote")->text(), QStringLiteral("-1 = infinite looping"));
    QCheckBox* scale = find<QCheckBox>(&dialog, "scaleSwitch");
    const QList<QWidget*> sizeControls{
        find<QWidget>(&dialog, "widthLabel"), find<QWidget>(&dialog, "widthEdit"),
        find<QWidget>(&dialog, "heightLabel"), find<QWidget>(&dialog, "heightEdit")};
    EXPECT_EQ(find<QLabel>(&dialog, "widthLabel")->text(), QStringLiteral("Width"));
    EXPECT_EQ(find<QLabel>(&dialog, "heightLabel")->text(), QStringLiteral("Height"));
    // Checked means off here: caption and colour follow the state, and all four size controls are
    // enabled only while the switch is on.
    const auto expectState = [&](bool on) {
        EXPECT_EQ(scale->isChecked(), !on);
        EXPECT_EQ(scale->text(), on ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
        EXPECT_EQ(scale->palette().color(QPalette::WindowText), on ? kGreen : kRed);
        for (QWidget* w : sizeControls)
            EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString();
    };
    // The dialog opens with the size switched off.
    expectState(false);
    for (int round = 0; round < 2; ++round) {
        for (const bool on : {true, false}) {
            QTest::mouseClick(scale, Qt::LeftButton, {}, QPoint(6, scale->height() / 2));
            expectState(on);
        }
    }

    // Switched on with empty boxes, the size is written empty.
    QTest::mouseClick(scale, Qt::LeftButton, {}, QPoint(6, scale->height() / 2));
    // Set up after the switch is turned on, so Ready is the only edit made to "abc".
    host.startWithAbc();
    click(&dialog, "readyButton");
    // With scale on, width and height go between dynsrc and loop; src and dynsrc are empty because
    // nothing was picked.
    EXPECT_EQ(host.editor()->wholeText(),
              R"(a<img src="" dynsrc="" width="" height="" loop="-1">bc)");
}

TEST(AviDialog, AMovieEndingInMixedCaseIsRefusedAndTheBoxKeepsItsText)
{
    support::MarkupTargetHost host;
    AviDialog dialog(host.platform.services(), host.target);
    dialog.show();
    QLineEdit* movie = find<QLineEdit>(&dialog, "movieEdit");
    // Typed first, so the test can see that the refused pick leaves it untouched.
    movie->setText(QStringLiteral("C:/movies/old.avi"));
    host.platform.files.answers.push_back(QStringLiteral("C:\\movies\\a.Avi"));
    click(&dialog, "movieButton");
    ASSERT_EQ(host.platform.messages.calls.size(), 1);
    EXPECT_EQ(host.platform.messages.calls[0].text, QStringLiteral("Format not supported !"));
    EXPECT_EQ(host.platform.messages.calls[0].caption, QStringLiteral("Open"));
    EXPECT_EQ(host.platform.messages.calls[0].icon, MsgIcon::Critical);
    EXPECT_EQ(movie->text(), QStringLiteral("C:/movies/old.avi"));
    // The filter the dialog passed to the scripted picker on its first call.
    EXPECT_EQ(host.platform.files.calls[0].filter,
              QStringLiteral("All Files(*.*)|*.*|AVI Files(*.avi)|*.avi"));
}

TEST(MovieChooser, HasThreeButtonsAndEscapeDoesNotCloseIt)
{
    MovieChooser chooser;
    chooser.show();
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Flash or Shockwave "));
    QStringList captions;
    for (QPushButton* button : chooser.findChildren<QPushButton*>())
        captions << button->text();
    EXPECT_EQ(captions, QStringList({"Flash", "Shockwave", "Cancel"}));
    // Escape is sent to a button inside the chooser; the chooser stays open.
    QTest::keyClick(find<QPushButton>(&chooser, "flashButton"), Qt::Key_Escape);
    EXPECT_TRUE(chooser.isVisible());
    click(&chooser, "cancelButton");
    EXPECT_FALSE(chooser.isVisible());
    // Closed with Cancel, the chooser holds no choice.
    EXPECT_FALSE(chooser.choice().has_value());
}

// Runs the command, answering the chooser with button. Reports the modal dialog that opened
// after it as "objectName:frames" (empty when none did), and whether the chooser was gone by
// then.
struct AfterChooser {
    // "objectName:frames" of the dialog that opened after the chooser, empty when none did.
    QString opened;
    // True only when the chooser had been destroyed, not merely hidden, by the time the next
    // dialog appeared.
    bool chooserGone = false;
};

// The answer and the polling all run while openMovieDialog is running, and the result is read once
// it has returned.
AfterChooser runMovieCommand(support::MarkupTargetHost& host, const char* button)
{
    // Shared with the timers, which may outlive this call when no dialog opens.
    struct Watch {
        // A QPointer turns null when its widget is destroyed, which is what chooserGone tests.
        QPointer<QWidget> chooser;
        AfterChooser seen;
        // Set once the command returns, so any timer still pending does nothing.
        bool over = false;
    };
    auto watch = std::make_shared<Watch>();
    // The function refers to itself only through a weak pointer, so there is no reference cycle.
    // Each pending timer holds a strong copy that keeps it alive until the timer fires.
    auto awaitNext = std::make_shared<std::function<void()>>();
    *awaitNext = [watch, weak = std::weak_ptr(awaitNext)] {
        if (watch->over)
            return;
        // Polled every 5 ms: a modal widget that is not the chooser is taken to be the dialog that
        // opened after it.
        QWidget* next = QApplication::activeModalWidget();
        if (next && next != watch->chooser) {
            watch->seen.chooserGone = watch->chooser.isNull();
            watch->seen.opened = next->objectName() + u':' + frameTitles(next).join(u',');
            // Closing it lets the command return; otherwise the test would wait on a dialog that
            // nobody answers.
            next->close();
        } else if (auto again = weak.lock()) {
            QTimer::singleShot(5, [again] { (*again)(); });
        }
    };
    // The polling starts before the button is clicked, so its first run still finds the chooser
    // active and schedules itself again. A failed ASSERT leaves only this lambda.
    const support::ModalAnswer answer([watch, awaitNext, button](QWidget* chooser) {
        watch->chooser = chooser;
        ASSERT_TRUE(watch->chooser);
        ASSERT_EQ(watch->chooser->objectName(), QStringLiteral("movieChooser"));
        (*awaitNext)();
        click(watch->chooser, button);
    });
    // The editor window is passed as the parent of the command's dialogs.
    openMovieDialog(host.platform.services(), host.target, &host.editorWindow);
    // With no dialog after the chooser, as on Cancel, a timer is still pending; this flag stops
    // it.
    watch->over = true;
    return watch->seen;
}

TEST(MovieChooser, OpensTheChosenDialogOnlyAfterClosingAndNothingOnCancel)
{
    support::MarkupTargetHost host;
    host.startWithAbc();
    const AfterChooser flash = runMovieCommand(host, "flashButton");
    EXPECT_EQ(flash.opened, QStringLiteral("flashDialog:CLASSID,SWF,Scale"));
    // The chooser had been destroyed before the dialog it led to appeared.
    EXPECT_TRUE(flash.chooserGone);
    const AfterChooser shockwave = runMovieCommand(host, "shockwaveButton");
    EXPECT_EQ(shockwave.opened, QStringLiteral("shockwaveDialog:CLASSID,DCR,Scale"));
    EXPECT_TRUE(shockwave.chooserGone);
    // Cancel opens nothing, and none of the three runs changes "abc".
    EXPECT_EQ(runMovieCommand(host, "cancelButton").opened, QString());
    EXPECT_EQ(host.editor()->wholeText(), QStringLiteral("abc"));
}

} // namespace
} // namespace pagewick
