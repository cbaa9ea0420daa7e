/*
 * Drives the style sheet dialog through its widgets. SetUp gives the platform a fixed font list,
 * puts a head element in the editor with the caret before its closing tag, records the snapshot
 * count and opens the dialog. Tests check the fixed-size layout and the opening choice of every
 * list, which size and background controls each radio option shows, the CSS block Ready inserts as
 * one change, that Cancel changes nothing, the background picture picker, and a font list taken
 * from QtFontList.
 */
#include "gui/markup_dialogfixture.h"
#include "markup/colornames.h"
#include "markup/ui/stylesheetdialog.h"
#include "platform/qt/qtservices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace pagewick {
namespace {

// Collects every item text of a combo box in index order, for comparing with an expected list.
QStringList items(QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

class StyleSheetDialogTest : public DialogFixture<StyleSheetDialog> {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        // Not in alphabetical order; the opening test expects this same order back, so the dialog
        // must not sort the families.
        m_platform.fonts.list = {QStringLiteral("Zapf Chancery"), QStringLiteral("Arial"),
                                 QStringLiteral("DejaVu Sans")};
        // The command has put the caret in front of "</head>".
        m_editor.editor->setWholeText(QStringLiteral("<head>\r\n</head><body>"));
        // 8 is the length of "<head>\r\n", so the caret sits right at the closing tag.
        m_editor.editor->setCaretPosition(8);
        m_snapshots = snapshots();
        open();
    }

    // Which of the controls that come and go are shown, in a fixed order: named size,
    // custom number, unit, background colour, image box, image picker.
    QString shown()
    {
        QString marks;
        for (const char* name :
             {"namedSizeList", "customSizeEdit", "sizeUnitList", "backgroundColourList",
              "backgroundImageEdit", "backgroundImageButton"})
            marks += find<QWidget>(name)->isVisible() ? u'1' : u'0';
        return marks;
    }

    int m_snapshots = 0;
};

TEST_F(StyleSheetDialogTest, OpensWithItsDefaultsAndTheInstalledFontsInOrder)
{
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Cascading Style Sheets (standard styles)"));
    EXPECT_EQ(m_dialog->minimumSize(), m_dialog->maximumSize());
    // Besides the fixed size, the window has no maximise button.
    EXPECT_FALSE(m_dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
    QStringList frames;
    for (QGroupBox* frame : m_dialog->findChildren<QGroupBox*>())
        frames << frame->title();
    // Sorted so the check does not depend on the order the frames were created in.
    frames.sort();
    EXPECT_EQ(frames,
              QStringList({"(.Class) or Tag name", "Appearance", "Color", "Font family",
                           "Font size", "Text decoration"}));

    // Each list's expected items in order and the item chosen at opening; none may be editable.
    const struct {
        const char* name;
        QStringList items;
        const char* chosen;
    } lists[] = {
        {"namedSizeList",
         {"xx-large", "x-large", "large", "medium", "small", "x-small", "xx-small", "larger",
          "smaller"},
         "medium"},
        {"sizeUnitList", {"pt", "in", "cm", "px", "em"}, "pt"},
        {"weightList", {"normal", "bold"}, "normal"},
        {"styleList", {"normal", "italic"}, "normal"},
        {"decorationList", {"none", "underline", "overline", "line-through"}, "none"},
        {"fontFamilyList", {"Zapf Chancery", "Arial", "DejaVu Sans"}, "Zapf Chancery"},
        {"textColourList", colorNames(), "Aqua"},
        {"backgroundColourList", colorNames(), "Aqua"},
    };
    for (const auto& list : lists) {
        auto* combo = find<QComboBox>(list.name);
        EXPECT_EQ(items(combo), list.items) << list.name;
        EXPECT_EQ(combo->currentText(), QLatin1String(list.chosen)) << list.name;
        EXPECT_FALSE(combo->isEditable()) << list.name;
    }
    for (const auto& [name, text] :
         {std::pair{"weightLabel", "Weight"}, std::pair{"styleLabel", "Style"},
          std::pair{"textColourLabel", "ForeColor"}})
        EXPECT_EQ(find<QLabel>(name)->text(), QLatin1String(text));
    for (const auto& [name, text] :
         {std::pair{"defaultSizeOption", "Default"}, std::pair{"customSizeOption", "Custom"},
          std::pair{"colourBackgroundOption", "BGColor"},
          std::pair{"imageBackgroundOption", "BGimage"},
          std::pair{"transparentBackgroundOption", "Transparent"}})
        EXPECT_EQ(find<QRadioButton>(name)->text(), QLatin1String(text));
    // Default size and transparent background are the opening options, which is why only the named
    // size list shows.
    EXPECT_TRUE(find<QRadioButton>("defaultSizeOption")->isChecked());
    EXPECT_TRUE(find<QRadioButton>("transparentBackgroundOption")->isChecked());
    EXPECT_TRUE(find<QLineEdit>("selectorEdit")->text().isEmpty());
    EXPECT_EQ(shown(), QStringLiteral("100000"));
    EXPECT_TRUE(find<QPushButton>("readyButton")->isDefault());
}

TEST_F(StyleSheetDialogTest, SizeAndBackgroundOptionsShowTheirControls)
{
    const QSize size = m_dialog->size();
    click("customSizeOption");
    // Custom size swaps the named list for the number box and the unit list.
    EXPECT_EQ(shown(), QStringLiteral("011000"));
    click("colourBackgroundOption");
    EXPECT_EQ(shown(), QStringLiteral("011100"));
    click("imageBackgroundOption");
    // Image background hides the colour list and shows the image box and its picker; the size
    // controls keep their state.
    EXPECT_EQ(shown(), QStringLiteral("011011"));
    click("defaultSizeOption");
    click("transparentBackgroundOption");
    EXPECT_EQ(shown(), QStringLiteral("100000"));
    // Showing and hiding controls leaves the dialog's size as it was.
    EXPECT_EQ(m_dialog->size(), size);
}

TEST_F(StyleSheetDialogTest, ReadyInsertsTheBlockAtTheCaretInColourAsOneChange)
{
    find<QLineEdit>("selectorEdit")->setText(QStringLiteral("h1"));
    click("customSizeOption");
    find<QLineEdit>("customSizeEdit")->setText(QStringLiteral("12"));
    find<QComboBox>("sizeUnitList")->setCurrentText(QStringLiteral("px"));
    click("colourBackgroundOption");
    find<QComboBox>("backgroundColourList")->setCurrentText(QStringLiteral("Navy"));
    find<QComboBox>("fontFamilyList")->setCurrentText(QStringLiteral("DejaVu Sans"));
    click("readyButton");
    // The block is framed by blank lines, each property indented by seven spaces and ended by a
    // semicolon, and untouched lists give their opening values such as Aqua, none and normal.
    EXPECT_EQ(text(),
              QStringLiteral("<head>\r\n"
                             "\r\n"
                             "<style type=\"text/css\">\r\n"
                             "\r\n"
                             "h1 {\r\n"
                             "       font-size: 12px;\r\n"
                             "       color: Aqua;\r\n"
                             "       background-color: Navy;\r\n"
                             "       font-family: DejaVu Sans;\r\n"
                             "       text-decoration: none;\r\n"
                             "       font-weight: normal;\r\n"
                             "       font-style: normal;\r\n"
                             "       }\r\n"
                             "\r\n"
                             "</style>\r\n"
                             "</head><body>"));
    // Only the start of the style tag is checked for the insertion colour.
    EXPECT_EQ(colourOf(QStringLiteral("<style")), QColor(189, 91, 3));
    EXPECT_EQ(snapshots(), m_snapshots + 1);
    EXPECT_TRUE(m_workspace.current().changed);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(StyleSheetDialogTest, CancelLeavesTheDocumentAsItWas)
{
    click("cancelButton");
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(text(), QStringLiteral("<head>\r\n</head><body>"));
    // The caret stays at 8, right at the closing head tag.
    EXPECT_EQ(m_editor.editor->caretPosition(), 8);
    EXPECT_EQ(snapshots(), m_snapshots);
}

TEST_F(StyleSheetDialogTest, PickerPutsThePictureIntoTheImageBoxUnchanged)
{
    click("imageBackgroundOption");
    auto* box = find<QLineEdit>("backgroundImageEdit");
    pick("backgroundImageButton", QStringLiteral("C:\\web\\paper.JPG"));
    // Backslashes become forward slashes, but the upper-case .JPG extension is kept as picked.
    EXPECT_EQ(box->text(), QStringLiteral("C:/web/paper.JPG"));
    EXPECT_EQ(m_platform.files.calls.size(), 1);
    // The picker opens in the test folder.
    EXPECT_EQ(m_platform.files.calls[0].startFolder, m_folder.path());
    // Mixed-case .Jpg and .jpeg are refused although upper-case .JPG was taken above, and the box
    // keeps the earlier picture.
    for (const char* refused : {"C:\\web\\paper.Jpg", "C:\\web\\paper.jpeg"}) {
        pick("backgroundImageButton", QLatin1String(refused));
        expectLastMessage(QStringLiteral("Format not supported !"), QStringLiteral("Open"),
                          MsgIcon::Critical);
        EXPECT_EQ(box->text(), QStringLiteral("C:/web/paper.JPG")) << refused;
    }
    pick("backgroundImageButton", std::nullopt);
    // Cancelling adds no message, so the count stays at the two refusals.
    EXPECT_EQ(m_platform.messages.calls.size(), 2);
    click("readyButton");
    // The picture goes into the block quoted, exactly as it stood in the box.
    EXPECT_TRUE(
        text().contains(QStringLiteral("       background-image: \"C:/web/paper.JPG\";\r\n")));
}

TEST_F(StyleSheetDialogTest, RealFontListGivesBareFamilyNamesOnce)
{
    QtFontList fonts;
    // The platform list is filled from QtFontList before open(), so the dialog is built from the
    // installed families.
    m_platform.fonts.list = fonts.families();
    ASSERT_FALSE(m_platform.fonts.list.isEmpty()) << "fonts-dejavu-core is installed";
    auto& dialog = open();
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fontFamilyList"));
    const QStringList names = items(combo);
    // The distinct count equals the total, so no family appears twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString& name : names)
        EXPECT_FALSE(name.endsWith(u']')) << name.toStdString();
    // The first family is chosen at opening, as with the fixed list.
    EXPECT_EQ(combo->currentIndex(), 0);
}

} // namespace
} // namespace pagewick
