// The editing view in the main window: the keys of indentation with their options off and on,
// indent and outdent as one Undo step, the View menu's keys, and the Preferences dialog, whose
// options are kept between runs.

#include "app/caretrest.h"
#include "app/mainwindow.h"
#include "app/commandids.h"
#include "app/preferencesdialog.h"
#include "app/viewcommands.h"
#include "editor/editorview.h"
#include "editor/editorwindow.h"
#include "editor/elementpathlabel.h"
#include "editor/linenumbergutter.h"
#include "fakes/fakeservices.h"
#include "gui/mainwindowfixture.h"
#include "workspace/appsettings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStyleHints>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace pagewick;

namespace {

// Counts the paint events a widget gets while it lives.
struct PaintCounter : QObject {
    PaintCounter(QWidget* widget, int& paints) : m_paints(paints) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }
    int& m_paints;
};

// "[" and "]" around the selection, or "|" for the caret alone.
struct Selected {
    QString text;
    int from = -1, to = -1;
};

Selected selected(const QString& source)
{
    Selected s;
    for (const QChar c : source) {
        if (c == u'|' || c == u'[')
            s.from = int(s.text.size());
        if (c == u'|' || c == u']')
            s.to = int(s.text.size());
        if (c != u'|' && c != u'[' && c != u']')
            s.text += c;
    }
    return s;
}

struct KeyCase {
    const char* what;
    std::vector<std::pair<Option, int>> options; // beyond the first values
    const char* before;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* after;
};

} // namespace

// With every option at its first value the keys type what the plain edit control types; each
// option changes only its own key.
TEST_F(MainWindowFixture, IndentationKeysWithTheirOptionsOffAndOn)
{
    using O = Option;
    const std::pair<Option, int> spaces4[] = {{O::IndentWithSpaces, 1}, {O::TabWidth, 4}};
    const KeyCase cases[] = {
        {"Tab replaces the selection", {}, "[ab\ncd]\n", Qt::Key_Tab, {}, "\t\n"},
        {"Tab types a tab", {}, "a|b", Qt::Key_Tab, {}, "a\tb"},
        {"Shift+Tab types nothing", {}, "  a|b\n", Qt::Key_Backtab, Qt::ShiftModifier, "  ab\n"},
        {"Enter breaks the line only", {}, "  ab|\nx", Qt::Key_Return, {}, "  ab\n\nx"},
        {"Tab indents the lines",
         {{O::TabIndentsLines, 1}},
         "a[b\ncd]\n",
         Qt::Key_Tab,
         {},
         "\tab\n\tcd\n"},
        {"Tab indents with spaces",
         {{O::TabIndentsLines, 1}, spaces4[0], spaces4[1]},
         "a[b\r\ncd]\r\n",
         Qt::Key_Tab,
         {},
         "    ab\r\n    cd\r\n"},
        {"Tab alone still types a tab", {{O::TabIndentsLines, 1}}, "a|b", Qt::Key_Tab, {}, "a\tb"},
        {"Shift+Tab outdents",
         {{O::TabIndentsLines, 1}},
         "\t[ab\n    cd]\n",
         Qt::Key_Backtab,
         Qt::ShiftModifier,
         "ab\ncd\n"},
        {"Tab types spaces to the next stop",
         {spaces4[0], spaces4[1]},
         "a|b",
         Qt::Key_Tab,
         {},
         "a   b"},
        {"Enter keeps the indentation",
         {{O::AutoIndent, 1}},
         "\t  ab|\nx",
         Qt::Key_Return,
         {},
         "\t  ab\n\t  \nx"},
        {"Enter keeps CR LF and the indentation",
         {{O::AutoIndent, 1}},
         "  a|b\r\n",
         Qt::Key_Return,
         {},
         "  a\r\n  b\r\n"},
    };
    for (const KeyCase& c : cases) {
        for (const OptionRow& row : optionTable())
            window->view().setOptionValue(row.option, row.first);
        for (const auto& [option, value] : c.options)
            window->view().setOptionValue(option, value);
        const Selected before = selected(QString::fromUtf8(c.before));
        workspace().addDocument("page.htm", before.text);
        editor()->selectRange(before.from, before.to);
        QTest::keyClick(editor(), c.key, c.modifiers);
        EXPECT_EQ(editor()->wholeText(), QString::fromUtf8(c.after)) << c.what;
        workspace().current().changed = false;
        workspace().closeCurrent();
    }
}

TEST_F(MainWindowFixture, IndentAndOutdentAreOneUndoStepEach)
{
    window->view().setOptionValue(Option::TabIndentsLines, 1);
    const QString page = QStringLiteral("<ul>\r\n<li>one\r\n<li>two\r\n</ul>\r\n");
    workspace().addDocument("page.htm", page);
    editor()->selectRange(8, int(page.indexOf(QStringLiteral("two"))));
    QTest::keyClick(editor(), Qt::Key_Tab);
    const QString indented = QStringLiteral("<ul>\r\n\t<li>one\r\n\t<li>two\r\n</ul>\r\n");
    ASSERT_EQ(editor()->wholeText(), indented);
    QTest::keyClick(editor(), Qt::Key_Tab);
    const QString twice = QStringLiteral("<ul>\r\n\t\t<li>one\r\n\t\t<li>two\r\n</ul>\r\n");
    ASSERT_EQ(editor()->wholeText(), twice);
    // The lines stay selected, so the keys go on working on them.
    QTest::keyClick(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(editor()->wholeText(), indented);

    window->command(commands::kUndo)->trigger();
    EXPECT_EQ(editor()->wholeText(), twice);
    window->command(commands::kUndo)->trigger();
    EXPECT_EQ(editor()->wholeText(), indented);
    window->command(commands::kUndo)->trigger();
    EXPECT_EQ(editor()->wholeText(), page);
    window->command(commands::kRedo)->trigger();
    EXPECT_EQ(editor()->wholeText(), indented);
}

// Each new command has a key the program did not use, works from the keyboard in the editor,
// and stands in a menu with an access key.
TEST_F(MainWindowFixture, ViewCommandsOnTheirKeys)
{
    const QString page = QStringLiteral("<div>\n<p>one</p>\n</div>\n");
    workspace().addDocument("page.htm", page);
    editor()->setCaretPosition(2);
    QTest::keyClick(editor(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(editor()->caretPosition(), page.lastIndexOf(QStringLiteral("div")));

    editor()->setCaretPosition(int(page.indexOf(QStringLiteral("one"))));
    QTest::keyClick(editor(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(editor()->selectedExactText(), QStringLiteral("<p>one</p>"));

    EditorView* view = window->view().editorView();
    QTest::keyClick(editor(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(editor(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(view->zoomSteps(), 2);
    QTest::keyClick(editor(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(view->zoomSteps(), 1);
    QTest::keyClick(editor(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view->zoomSteps(), 0);
    EXPECT_EQ(editor()->wholeText(), page) << "no key typed into the page";

    namespace C = commands;
    for (CommandId id : {C::kLineNumbers, C::kWordWrap, C::kShowWhiteSpace, C::kZoomIn, C::kZoomOut,
                         C::kNormalSize, C::kGoToMatchingTag, C::kSelectElement, C::kPreferences}) {
        QAction* action = window->command(id);
        ASSERT_NE(action, nullptr) << id.name();
        EXPECT_TRUE(action->text().contains(QLatin1Char('&'))) << id.name();
        EXPECT_TRUE(action->isEnabled()) << id.name();
    }

    // The View menu's switches show and change the options.
    EXPECT_TRUE(window->command(commands::kLineNumbers)->isChecked());
    window->command(commands::kLineNumbers)->trigger();
    EXPECT_TRUE(view->gutter()->isHidden());
    EXPECT_EQ(window->view().optionValue(Option::LineNumbers), 0);
    window->command(commands::kWordWrap)->trigger();
    EXPECT_EQ(editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    auto* pathLabel = window->statusBar()->findChild<ElementPathLabel*>("elementPathLabel");
    ASSERT_NE(pathLabel, nullptr);
    EXPECT_TRUE(pathLabel->isVisible());
}

namespace {

struct ProgramRun {
    ProgramRun(const QString& folder, const QString& ini)
        : platform(folder), settings(ini), window(platform.services())
    {
        window.useSettings(settings);
        window.start();
        window.show();
    }
    ~ProgramRun() { window.close(); }
    fakes::FakePlatform platform;
    AppSettings settings;
    MainWindow window;
};

// Runs Tools > Preferences... and, while the dialog stands, does with it what answer says.
void inPreferences(MainWindow& window, const std::function<void(PreferencesDialog&)>& answer)
{
    bool answered = false;
    QTimer::singleShot(0, &window, [&] {
        auto* dialog = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        answered = true;
    });
    window.command(commands::kPreferences)->trigger();
    EXPECT_TRUE(answered);
}

} // namespace

// The dialog shows every option of the table; one button gives each the value of today's
// editors; what OK leaves is in force at once and again at the next start.
TEST(Preferences, TodaysEditorsAndEveryOptionKeptBetweenRuns)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath("pagewick.ini");
    {
        ProgramRun first(dir.path(), ini);
        inPreferences(first.window, [](PreferencesDialog& dialog) {
            for (const OptionRow& row : optionTable())
                ASSERT_NE(dialog.findChild<QWidget*>(QLatin1String(row.key)), nullptr) << row.key;
            dialog.findChild<QPushButton*>("todaysEditorsButton")->click();
            for (const auto& [option, value] : dialog.values())
                EXPECT_EQ(value, optionRow(option).todays) << optionRow(option).key;
            // And one of the user's own.
            dialog.findChild<QSpinBox*>("longLineMarker")->setValue(100);
            dialog.accept();
        });
        for (const OptionRow& row : optionTable()) {
            const int expected = row.option == Option::LongLineMarker ? 100 : row.todays;
            EXPECT_EQ(first.window.view().optionValue(row.option), expected) << row.key;
        }
        EXPECT_EQ(first.window.editorWindow()->editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_TRUE(first.window.command(commands::kWordWrap)->isChecked());
    }
    {
        ProgramRun second(dir.path(), ini);
        for (const OptionRow& row : optionTable()) {
            const int expected = row.option == Option::LongLineMarker ? 100 : row.todays;
            EXPECT_EQ(second.window.view().optionValue(row.option), expected) << row.key;
        }
        EXPECT_EQ(second.window.editorWindow()->editor->lineWrapMode(),
                  QPlainTextEdit::WidgetWidth);
        // Cancel changes nothing.
        inPreferences(second.window, [](PreferencesDialog& dialog) {
            dialog.findChild<QCheckBox*>("wordWrap")->setChecked(false);
            dialog.reject();
        });
        EXPECT_EQ(second.window.view().optionValue(Option::WordWrap), 1);
    }
    QSettings file(ini, QSettings::IniFormat);
    EXPECT_TRUE(file.value("options/autoIndent").toBool());
    EXPECT_EQ(file.value("options/longLineMarker").toInt(), 100);
}

// Left alone, the caret stops blinking, and the control draws nothing more; a key brings the
// blinking back, and the program's end leaves the flash time as it found it.
TEST(CaretRest, CaretRestsWhileNobodyTypesAndBlinksAgainAtAKey)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    ASSERT_GT(flash, 0);
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("words"));
    edit.show();
    edit.setFocus();
    {
        CaretRest rest(std::chrono::milliseconds(100));
        EXPECT_TRUE(QTest::qWaitFor([&] { return rest.resting(); }, 2000));
        EXPECT_EQ(hints->cursorFlashTime(), 0);
        int paints = 0;
        PaintCounter counter(edit.viewport(), paints);
        QTest::qWait(flash * 2);
        EXPECT_LE(paints, 1) << "a resting caret is not drawn again and again";

        QTest::keyClick(&edit, Qt::Key_A);
        EXPECT_FALSE(rest.resting());
        EXPECT_EQ(hints->cursorFlashTime(), flash);
        EXPECT_TRUE(QTest::qWaitFor([&] { return rest.resting(); }, 2000));
    }
    EXPECT_EQ(hints->cursorFlashTime(), flash);
}
