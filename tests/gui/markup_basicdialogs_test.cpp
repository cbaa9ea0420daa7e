/*
 * Tests the dialogs that write markup (comment, horizontal rule, link, paragraph and special
 * characters) into an editor through a MarkupTarget. TagDialogTest builds a host with an editor
 * window, a workspace and the target. It wires the editor's text changes to the workspace as the
 * main window does, and loads a document with the changed flag cleared. Each test opens a dialog
 * through a DialogMaker and drives its widgets, looked up by object name. It then checks the text,
 * the count of history snapshots, the changed flag and the colour the host reports at an offset.
 * kInsertCases holds, for each inserting dialog, how to fill it and what it must write, and both
 * the Ready and the Cancel tests use it.
 */
#include "markup/colornames.h"
#include "markup/specialcharacters.h"
#include "markup/ui/commentdialog.h"
#include "markup/ui/linkdialog.h"
#include "markup/ui/paragraphdialog.h"
#include "markup/ui/ruledialog.h"
#include "markup/ui/specialcharacterdialog.h"
#include "support/markuptargethost.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace pagewick {
namespace {

// The caption colours the option tests compare: the checked option's caption is red and the
// other's blue, and blue is also used for the notes.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Finds a child widget by type and object name; when none is found the EXPECT records a non-fatal
// failure carrying the name, and null is still returned to the caller.
template <typename W> W* find(QWidget* dialog, const char* name)
{
    W* w = dialog->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Collects each entry's text in list order, so a whole combo box can be compared at once with an
// expected QStringList or with colorNames(); an empty box gives an empty list.
QStringList items(QComboBox* list)
{
    QStringList words;
    for (int i = 0; i < list->count(); ++i)
        words << list->itemText(i);
    return words;
}

// Clicks an option on its circle: the empty rest of its row does not answer.
void clickOption(QWidget* dialog, const char* name)
{
    auto* option = find<QRadioButton>(dialog, name);
    // The point is 6 pixels in from the left and halfway down, so a button 20 pixels high is
    // clicked at (6, 10).
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

QColor captionColour(QWidget* dialog, const char* option)
{
    // The WindowText role is the colour the option's caption is drawn in, which tells which option
    // is checked.
    return find<QRadioButton>(dialog, option)->palette().color(QPalette::WindowText);
}

using DialogMaker = std::function<std::unique_ptr<QDialog>(MarkupTarget&)>;

// Turns a dialog type into a DialogMaker that builds it over the given target with no parent, so
// the returned unique_ptr is its only owner.
template <typename D> DialogMaker maker()
{
    return [](MarkupTarget& t) { return std::make_unique<D>(t, nullptr); };
}

// The document shown in an editor window, with the workspace recording its changes as the
// main window wires them.
class TagDialogTest : public ::testing::Test {
protected:
    // Connects before loading the first document, so that load already reaches onTextChanged;
    // setDocument then clears the flag it set.
    void SetUp() override
    {
        QObject::connect(m_editor.editor, &QPlainTextEdit::textChanged,
                         [this] { m_workspace.onTextChanged(); });
        setDocument("abcdef");
    }

    // Replacing the whole text marks the current slot changed through the connection, so the flag
    // is cleared afterwards and each case starts from an unchanged document.
    void setDocument(const QString& text)
    {
        m_editor.editor->setWholeText(text);
        m_workspace.current().changed = false;
    }

    // Shows the dialog without blocking and waits until it is exposed, so the simulated mouse and
    // key events reach it; a failure to expose is recorded but the dialog is still returned.
    std::unique_ptr<QDialog> open(const DialogMaker& make)
    {
        auto dialog = make(m_target);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    QString text() const { return m_editor.editor->wholeText(); }
    // The index of the last history entry, used as a count: a Ready that records one snapshot
    // raises it by one, and a Ready that records none leaves it unchanged.
    int snapshots() const { return m_workspace.history().lastIndex(); }
    bool changed() { return m_workspace.current().changed; }
    // The colour of the character at a document offset (the text has no line breaks).
    QColor colourAt(int offset) const { return m_host.colourAt(offset); }

    // Declared before the references below, so the host is constructed before they are bound to
    // its parts, because members are initialised in declaration order.
    support::MarkupTargetHost m_host;
    // The parts of the host by the names these tests use.
    fakes::FakePlatform& m_platform = m_host.platform;
    Services& m_services = m_host.services;
    EditorWindow& m_editor = m_host.editorWindow;
    Workspace& m_workspace = m_host.workspace;
    MarkupTarget& m_target = m_host.target;
};

// what names the case in traces, make builds the dialog, fill drives its widgets, markup is the
// exact text expected to be written, and colour is what the host must report at its first
// character.
struct InsertCase {
    const char* what;
    DialogMaker make;
    std::function<void(QDialog*)> fill;
    QString markup;
    QColor colour;
};

// Shared by the Ready test and the Cancel test; the special character dialog is not here because
// its Ready leaves it open.
const InsertCase kInsertCases[] = {
    {"comment", maker<CommentDialog>(),
     [](QDialog* d) {
         auto* box = find<QPlainTextEdit>(d, "commentEdit");
         QTest::keyClicks(box, "one");
         QTest::keyClick(box, Qt::Key_Return); // a line break, not Ready
         // The quotes are typed as they are and appear unescaped in the expected comment, and the
         // Return before them is written as CR LF.
         QTest::keyClicks(box, "\"two\"");
     },
     "<!-- one\r\n\"two\" -->", QColor(190, 2, 202)},
    {"rule", maker<RuleDialog>(),
     [](QDialog* d) {
         find<QLineEdit>(d, "widthEdit")->setText("5");
         // The colour is chosen by its shown name, and the expected attribute carries that name as
         // written.
         find<QComboBox>(d, "colourList")->setCurrentText("Red");
     },
     "<hr size=\"5\" style=\"color: Red\">", kTagColor},
    {"link", maker<LinkDialog>(),
     [](QDialog* d) {
         find<QLineEdit>(d, "linkTextEdit")->setText("Home");
         find<QLineEdit>(d, "anchorNameEdit")->setText("top");
         // The URL type is a prefix joined with the address into href; the expected markup has
         // name, href and target in that order, with the link text between the tags.
         find<QComboBox>(d, "urlTypeList")->setCurrentText("https://");
         find<QLineEdit>(d, "addressEdit")->setText("example.org");
         find<QComboBox>(d, "targetList")->setCurrentText("_self");
     },
     "<a name=\"top\" href=\"https://example.org\" target=\"_self\">Home</a>", QColor(92, 141, 7)},
    {"paragraph", maker<ParagraphDialog>(),
     [](QDialog* d) {
         // Simple must be chosen for the alignment to be written; with preformatted, the default,
         // it is left out, as the paragraph test below shows.
         clickOption(d, "simpleOption");
         find<QComboBox>(d, "alignList")->setCurrentText("center");
         find<QComboBox>(d, "colourList")->setCurrentText("Navy");
         QTest::keyClicks(find<QPlainTextEdit>(d, "paragraphEdit"), "x");
     },
     "<p align=\"center\" style=\"color: Navy\">\r\nx\r\n</p>", QColor(6, 109, 152)},
};

TEST_F(TagDialogTest, ReadyInsertsAtTheCaretAndOverASelectionInItsColourWithOneSnapshot)
{
    for (const InsertCase& c : kInsertCases) {
        for (const bool selection : {false, true}) {
            // Runs each dialog twice: with the caret at 3, "abcdef" becomes "abc" + markup +
            // "def"; over the selection from 1 to 4, "bcd" is replaced, giving "a" + markup +
            // "ef".
            SCOPED_TRACE(std::string(c.what) + (selection ? " over a selection" : " at the caret"));
            setDocument("abcdef");
            if (selection)
                m_editor.editor->selectRange(1, 4);
            else
                m_editor.editor->setCaretPosition(3);
            // Taken before the dialog opens, so the check afterwards counts only the snapshot that
            // Ready records.
            const int before = snapshots();
            auto dialog = open(c.make);
            c.fill(dialog.get());
            QTest::mouseClick(find<QPushButton>(dialog.get(), "readyButton"), Qt::LeftButton);

            const QString expected = selection ? "a" + c.markup + "ef" : "abc" + c.markup + "def";
            EXPECT_EQ(text().toStdString(), expected.toStdString());
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(snapshots(), before + 1);
            // The entry at the new last index holds the whole text after the insertion.
            EXPECT_EQ(m_workspace.historyEntry(snapshots()), expected);
            EXPECT_TRUE(changed());
            const int start = selection ? 1 : 3;
            EXPECT_EQ(colourAt(start), c.colour);
            // The character just before the markup must keep another colour, so the colour is
            // shown to start at the markup itself.
            EXPECT_NE(colourAt(start - 1), c.colour);
            // The caret ends just after the markup; the comment case writes 19 characters, so from
            // the caret at 3 it ends at 22.
            EXPECT_EQ(m_editor.editor->caretPosition(), start + c.markup.size());
        }
    }
}

TEST_F(TagDialogTest, CancelAndEscChangeNothing)
{
    // The four inserting dialogs plus the special character dialog, which must also reject on
    // Cancel and Esc.
    std::vector<std::pair<const char*, DialogMaker>> makers;
    for (const InsertCase& c : kInsertCases)
        makers.emplace_back(c.what, c.make);
    makers.emplace_back("special characters", maker<SpecialCharacterDialog>());
    for (const auto& [what, make] : makers) {
        for (const bool esc : {false, true}) {
            SCOPED_TRACE(std::string(what) + (esc ? " Esc" : " Cancel"));
            setDocument("abcdef");
            m_editor.editor->setCaretPosition(2);
            const int before = snapshots();
            auto dialog = open(make);
            // Esc goes to the widget that holds the focus when the dialog opens, and Cancel is
            // clicked; both must close the dialog as rejected, with no text, snapshot or flag
            // changed.
            if (esc)
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(find<QPushButton>(dialog.get(), "cancelButton"), Qt::LeftButton);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(dialog->result(), QDialog::Rejected);
            EXPECT_EQ(text(), "abcdef");
            EXPECT_EQ(snapshots(), before);
            EXPECT_FALSE(changed());
        }
    }
}

TEST_F(TagDialogTest, EnterAnswersReadyOnlyWhereReadyIsTheDefaultButton)
{
    // Rule and link: Enter in a box is Ready.
    for (const DialogMaker& make : {maker<RuleDialog>(), maker<LinkDialog>()}) {
        setDocument("");
        auto dialog = open(make);
        EXPECT_TRUE(find<QPushButton>(dialog.get(), "readyButton")->isDefault());
        // Return goes to the widget focused on opening; because Ready is the default button it
        // accepts, closing the dialog and writing markup into the empty document.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(text().isEmpty());
    }
    // Comment and paragraph: no button answers Enter, wherever the focus stands.
    for (const DialogMaker& make : {maker<CommentDialog>(), maker<ParagraphDialog>()}) {
        setDocument("");
        auto dialog = open(make);
        for (const char* name : {"readyButton", "cancelButton"})
            EXPECT_FALSE(find<QPushButton>(dialog.get(), name)->isDefault()) << name;
        // Presses Return in every visible focusable child except buttons, which would click
        // themselves, and plain text boxes, where Return is a line break; afterwards the dialog
        // must still be open and the document empty.
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QPushButton*>(w)
                || qobject_cast<QPlainTextEdit*>(w) || !w->isVisible())
                continue;
            QTest::keyClick(w, Qt::Key_Return);
        }
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(text(), "");
    }
}

TEST_F(TagDialogTest, CommentOpensEmptyWithItsNote)
{
    auto dialog = open(maker<CommentDialog>());
    EXPECT_EQ(dialog->windowTitle(), "My comments.");
    auto* note = find<QLabel>(dialog.get(), "noteLabel");
    EXPECT_EQ(note->text(),
              "You can use comments to separate parts of your source code, they are "
              "not displayed on the web page at Visit Time , their use is for inside "
              "information only.");
    EXPECT_TRUE(note->font().bold());
    EXPECT_EQ(note->palette().color(QPalette::WindowText), kBlue);
    auto* box = find<QPlainTextEdit>(dialog.get(), "commentEdit");
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(find<QPushButton>(dialog.get(), "readyButton")->toolTip(), "Ready");
    EXPECT_EQ(find<QPushButton>(dialog.get(), "cancelButton")->toolTip(), "Cancel");
}

TEST_F(TagDialogTest, RuleOpensWithWidthTwoAndBlack)
{
    // At the end of "abcdef", so the expected text is the markup appended.
    m_editor.editor->setCaretPosition(6);
    auto dialog = open(maker<RuleDialog>());
    EXPECT_EQ(dialog->windowTitle(), "Horizontal rule");
    EXPECT_EQ(find<QGroupBox>(dialog.get(), "propertiesFrame")->title(), "Properties");
    EXPECT_EQ(find<QLabel>(dialog.get(), "widthLabel")->text(), "Width");
    EXPECT_EQ(find<QLabel>(dialog.get(), "colourLabel")->text(), "Color");
    EXPECT_EQ(find<QLineEdit>(dialog.get(), "widthEdit")->text(), "2");
    auto* colours = find<QComboBox>(dialog.get(), "colourList");
    EXPECT_FALSE(colours->isEditable());
    EXPECT_EQ(items(colours), colorNames());
    // Black is the second of colorNames() and is checked by both index and text.
    EXPECT_EQ(colours->currentIndex(), 1);
    EXPECT_EQ(colours->currentText(), "Black");
    QTest::mouseClick(find<QPushButton>(dialog.get(), "readyButton"), Qt::LeftButton);
    EXPECT_EQ(text(), "abcdef<hr size=\"2\" style=\"color: Black\">");
}

TEST_F(TagDialogTest, LinkOpensWithDefaultsAndSwapsTheTargetListForTheCustomBox)
{
    m_editor.editor->setCaretPosition(6);
    auto dialog = open(maker<LinkDialog>());
    QDialog* d = dialog.get();
    EXPECT_EQ(d->windowTitle(), "Links");
    const std::pair<const char*, const char*> frames[] = {{"linkTextFrame", "Link text"},
                                                          {"anchorNameFrame", "Anchor name"},
                                                          {"urlFrame", "URL"},
                                                          {"targetFrame", "Target"}};
    for (const auto& [name, title] : frames)
        EXPECT_EQ(find<QGroupBox>(d, name)->title(), title);
    EXPECT_EQ(find<QLabel>(d, "typeLabel")->text(), "Type");
    EXPECT_EQ(find<QLabel>(d, "addressLabel")->text(), "Address");
    auto* note = find<QLabel>(d, "targetNote");
    EXPECT_EQ(note->text(),
              "Select a target for the link or insert one of your own , for simple "
              "links use _blank.");
    EXPECT_EQ(note->palette().color(QPalette::WindowText), kBlue);
    auto* types = find<QComboBox>(d, "urlTypeList");
    EXPECT_EQ(items(types),
              (QStringList{"http://", "https://", "mailto:", "ftp://", "file:///", "gopher://",
                           "news:", "telnet://", "wais://", "#"}));
    EXPECT_EQ(types->currentIndex(), 0);
    auto* targets = find<QComboBox>(d, "targetList");
    EXPECT_EQ(items(targets), (QStringList{"_blank", "_self", "_parent", "_top"}));
    EXPECT_EQ(targets->currentIndex(), 0);
    for (const char* box : {"linkTextEdit", "anchorNameEdit", "addressEdit", "customTargetEdit"})
        EXPECT_TRUE(find<QLineEdit>(d, box)->text().isEmpty()) << box;
    auto* custom = find<QLineEdit>(d, "customTargetEdit");

    // Defaults: the list shows, the custom box is hidden.
    EXPECT_TRUE(find<QRadioButton>(d, "defaultsOption")->isChecked());
    EXPECT_TRUE(targets->isVisible());
    EXPECT_FALSE(custom->isVisible());
    EXPECT_EQ(captionColour(d, "defaultsOption"), kRed);
    EXPECT_EQ(captionColour(d, "customOption"), kBlue);

    // Choosing custom hides the list and shows the box in the same place, and the two captions
    // swap their colours.
    clickOption(d, "customOption");
    EXPECT_FALSE(targets->isVisible());
    EXPECT_TRUE(custom->isVisible());
    EXPECT_EQ(custom->geometry(), targets->geometry()); // the same place in the frame
    EXPECT_EQ(captionColour(d, "defaultsOption"), kBlue);
    EXPECT_EQ(captionColour(d, "customOption"), kRed);

    // An empty custom box writes an empty target; the hidden list's choice is ignored.
    targets->setCurrentText("_top");
    QTest::mouseClick(find<QPushButton>(d, "readyButton"), Qt::LeftButton);
    EXPECT_EQ(text(), "abcdef<a name=\"\" href=\"http://\" target=\"\"></a>");

    setDocument("");
    // Assigning the new dialog destroys the previous one held by the unique_ptr.
    dialog = open(maker<LinkDialog>());
    clickOption(dialog.get(), "customOption");
    QTest::keyClicks(find<QLineEdit>(dialog.get(), "customTargetEdit"), "frame2");
    // Back on defaults the typed "frame2" is dropped and the target comes from the list's first
    // entry, "_blank".
    clickOption(dialog.get(), "defaultsOption");
    EXPECT_FALSE(find<QLineEdit>(dialog.get(), "customTargetEdit")->isVisible());
    QTest::mouseClick(find<QPushButton>(dialog.get(), "readyButton"), Qt::LeftButton);
    EXPECT_EQ(text(), "<a name=\"\" href=\"http://\" target=\"_blank\"></a>");
}

TEST_F(TagDialogTest, ParagraphKindShowsTheAlignmentOnlyForSimpleAndKeepsItsChoice)
{
    auto dialog = open(maker<ParagraphDialog>());
    QDialog* d = dialog.get();
    EXPECT_EQ(d->windowTitle(), "Paragraph");
    EXPECT_EQ(find<QGroupBox>(d, "typeFrame")->title(), "Paragraph type");
    EXPECT_EQ(find<QGroupBox>(d, "colourFrame")->title(), "Color");
    auto* box = find<QPlainTextEdit>(d, "paragraphEdit");
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    auto* colours = find<QComboBox>(d, "colourList");
    EXPECT_EQ(items(colours), colorNames());
    EXPECT_EQ(colours->currentText(), "Aqua");
    auto* align = find<QComboBox>(d, "alignList");
    auto* alignLabel = find<QLabel>(d, "alignLabel");
    EXPECT_EQ(alignLabel->text(), "Align");
    EXPECT_EQ(items(align), (QStringList{"left", "center", "right"}));
    EXPECT_EQ(align->currentText(), "left");

    EXPECT_TRUE(find<QRadioButton>(d, "preformattedOption")->isChecked());
    EXPECT_FALSE(align->isVisible());
    EXPECT_FALSE(alignLabel->isVisible());
    EXPECT_EQ(captionColour(d, "preformattedOption"), kRed);
    EXPECT_EQ(captionColour(d, "simpleOption"), kBlue);
    // Kept to show that showing and hiding the alignment never resizes the dialog.
    const QSize size = d->size();

    clickOption(d, "simpleOption");
    EXPECT_TRUE(align->isVisible());
    EXPECT_TRUE(alignLabel->isVisible());
    EXPECT_EQ(captionColour(d, "simpleOption"), kRed);
    align->setCurrentText("right");
    clickOption(d, "preformattedOption");
    EXPECT_FALSE(align->isVisible());
    clickOption(d, "simpleOption");
    // The alignment chosen before it was hidden is still there when simple is chosen again.
    EXPECT_EQ(align->currentText(), "right");
    EXPECT_EQ(d->size(), size);

    // Preformatted at Ready: the alignment is not written.
    clickOption(d, "preformattedOption");
    QTest::keyClicks(box, "a");
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, "b");
    // Empties the document while the dialog stays open; Ready then writes a pre element with each
    // line ended by CR LF, a CR LF after it, and no alignment.
    setDocument("");
    QTest::mouseClick(find<QPushButton>(d, "readyButton"), Qt::LeftButton);
    EXPECT_EQ(text(), "<pre style=\"color: Aqua\">\r\na\r\nb\r\n</pre>\r\n");
}

TEST_F(TagDialogTest, SpecialCharactersListsTheHundredCharactersLargeBlueOnYellow)
{
    auto dialog = open(maker<SpecialCharacterDialog>());
    QDialog* d = dialog.get();
    EXPECT_EQ(d->windowTitle(), "Characters");
    auto* list = find<QComboBox>(d, "characterList");
    QStringList shown;
    for (const SpecialCharacter& row : specialCharacters())
        shown << row.shown;
    EXPECT_EQ(items(list), shown);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->palette().color(QPalette::Button), QColor(255, 255, 192));
    EXPECT_EQ(list->palette().color(QPalette::ButtonText), kBlue);
    // The list's font is at least twice the size of the dialog's.
    EXPECT_GE(list->font().pointSizeF(), d->font().pointSizeF() * 2);
    auto* ready = find<QPushButton>(d, "readyButton");
    auto* cancel = find<QPushButton>(d, "cancelButton");
    EXPECT_EQ(ready->toolTip(), "Ready");
    EXPECT_EQ(cancel->toolTip(), "Cancel");
    EXPECT_TRUE(ready->isDefault());
    EXPECT_FALSE(ready->icon().isNull());
    EXPECT_FALSE(cancel->icon().isNull());
    EXPECT_TRUE(ready->text().isEmpty()); // picture buttons
}

TEST_F(TagDialogTest, SpecialCharacterReadyWritesTheEntityAndStaysOpenForTheNext)
{
    setDocument("ab");
    m_editor.editor->setCaretPosition(1);
    const int before = snapshots();
    auto dialog = open(maker<SpecialCharacterDialog>());
    auto* list = find<QComboBox>(dialog.get(), "characterList");
    auto* ready = find<QPushButton>(dialog.get(), "readyButton");
    list->setCurrentText("²");
    // Ready writes the entity at the caret and moves past it, so three clicks give three entities
    // in a row, and the dialog stays open for the next.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(ready, Qt::LeftButton);
    EXPECT_EQ(text(), "a&sup2;&sup2;&sup2;b");
    EXPECT_TRUE(dialog->isVisible());
    // No snapshot is recorded; the changed flag comes only through the textChanged connection made
    // in SetUp.
    EXPECT_EQ(snapshots(), before);
    EXPECT_TRUE(changed());              // by the editor's change handling
    EXPECT_EQ(colourAt(1), colourAt(0)); // no colour of its own

    // Enter is Ready too; the row shown as "-" is the no-break space.
    list->setCurrentIndex(4);
    // Return in the list acts as Ready, because Ready is the default button, and the dialog stays
    // open.
    QTest::keyClick(list, Qt::Key_Return);
    list->setCurrentText("±");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(text(), "a&sup2;&sup2;&sup2;&nbsp;&plusmn;b");
    EXPECT_TRUE(dialog->isVisible());

    // Over a selection the entity replaces it.
    m_editor.editor->selectRange(0, 1);
    list->setCurrentIndex(0);
    QTest::mouseClick(ready, Qt::LeftButton);
    EXPECT_EQ(text(), "&quot;&sup2;&sup2;&sup2;&nbsp;&plusmn;b");
    EXPECT_EQ(snapshots(), before);
}

} // namespace
} // namespace pagewick
