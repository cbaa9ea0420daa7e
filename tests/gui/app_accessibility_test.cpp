#include "app/mainwindow.h"
#include "editor/findbar.h"
#include "gui/mainwindowfixture.h"
#include "support/modalanswer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QToolButton>

#include <set>

namespace pagewick {
namespace {

// The name a screen reader reads for the widget.
QString accessibleName(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

QString describe(QWidget* w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// The controls of a window a person can reach: shown, enabled, taking the focus by Tab (a
// control's inner editor, which hands its focus to the control, is the control's own part).
std::vector<QWidget*> reachableControls(QWidget* window)
{
    std::vector<QWidget*> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            controls.push_back(w);
    }
    return controls;
}

// Every reachable control, and every button, has a name a screen reader can read.
void expectNamed(QWidget* window, const QString& where)
{
    std::vector<QWidget*> controls = reachableControls(window);
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && b->isVisibleTo(window))
            controls.push_back(b);
    ASSERT_FALSE(controls.empty()) << where.toStdString();
    for (QWidget* w : controls)
        EXPECT_FALSE(accessibleName(w).isEmpty())
            << where.toStdString() << ": " << describe(w).toStdString() << " has no name";
}

// Tab from the control that has the focus round the window and back to it: every reachable
// control is visited on the way, and none keeps the focus (a text box in a dialog takes no
// Tab as a character).
void expectTabReachesEverything(QWidget* window, const QString& where)
{
    ASSERT_TRUE(QTest::qWaitFor([window] {
        const QWidget* focus = QApplication::focusWidget();
        return focus && focus->window() == window;
    })) << where.toStdString()
        << ": the window opens without the focus in it";
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    for (int step = 0; step < 200; ++step) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (std::find(visited.begin(), visited.end(), next) != visited.end()) {
            EXPECT_EQ(next, visited.front())
                << where.toStdString() << ": Tab is caught at " << describe(at).toStdString();
            break;
        }
        visited.push_back(next);
    }
    const std::set<QWidget*> seen(visited.begin(), visited.end());
    QStringList chain;
    for (QWidget* w : visited)
        chain << describe(w);
    for (QWidget* w : reachableControls(window))
        EXPECT_TRUE(seen.count(w))
            << where.toStdString() << ": Tab never reaches " << describe(w).toStdString()
            << "; it goes " << chain.join(QStringLiteral(" > ")).toStdString();
}

} // namespace

// Icon-only buttons read as their command's caption; the editor window's and the panels'
// buttons, the navigator and the find bar are named too.
TEST_F(MainWindowFixture, EveryToolbarButtonAndControlOfTheMainWindowHasAName)
{
    for (CommandId key : {commands::kNewDocument, commands::kSaveAs, commands::kNavigator,
                          commands::kValidate, commands::kClipboardBank}) {
        QToolButton* button = window->toolbarButton(key);
        EXPECT_EQ(accessibleName(button), window->command(key)->iconText()) << key.name();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description),
                  button->toolTip())
            << key.name();
    }
    editor()->setWholeText("<b></i>");
    window->command(commands::kCheckNesting)->trigger();
    window->command(commands::kReplace)->trigger();
    window->command(commands::kReplaceInFiles)->trigger();
    expectNamed(window.get(), "main window");
}

// Every dialog the commands open: each control is named and Tab reaches it.
TEST_F(MainWindowFixture, EveryDialogControlHasANameAndIsReachedByTab)
{
    // A page with a head, for the dialogs that write into it, long enough to validate.
    editor()->setWholeText("<html><head></head><body><p>a page</p></body></html>");
    namespace C = commands;
    const CommandId dialogCommands[] = {C::kSpecialCharacters,
                                        C::kComment,
                                        C::kHorizontalRule,
                                        C::kAnchor,
                                        C::kImage,
                                        C::kParagraph,
                                        C::kTableMaker,
                                        C::kStyleSheet,
                                        C::kRolloverButtons,
                                        C::kMacromediaMovies,
                                        C::kAviMovie,
                                        C::kActiveX,
                                        C::kValidate,
                                        C::kTextToHtml,
                                        C::kClipboardBank,
                                        C::kGoToLine,
                                        C::kAbout,
                                        C::kPreferences,
                                        C::kWrapInElement};
    for (CommandId command : dialogCommands) {
        const QString where = command.objectName();
        bool opened = false;
        const support::ModalAnswer answer([&](QWidget* dialog) {
            if (!dialog)
                return;
            opened = true;
            expectNamed(dialog, where);
            expectTabReachesEverything(dialog, where);
            dialog->close();
        });
        window->command(command)->trigger();
        EXPECT_TRUE(opened) << command.name() << " opened no dialog";
    }
}

} // namespace pagewick
