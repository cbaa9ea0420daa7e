/*
 * Each constant is a CommandId that holds only a pointer to a string literal, so the whole set is
 * built at compile time and needs no static initialisation. The constants are grouped by the menu
 * they belong to, in the order of the rows in commandTable, and each menu's constant comes just
 * before the constants of its entries. Code turns a constant into a QString through objectName()
 * only when it has to set or match a Qt object name.
 */
#pragma once
// The names of the entries of the command table (commandtable.cpp): each is the objectName of
// the entry's menu, separator or QAction, and of the toolbar button that runs the same command.
// Code that must find an entry names it through one of these constants, so that a renamed or
// misspelt entry fails to compile instead of finding nothing.

#include <QString>

namespace pagewick {

// A name that can only be made on purpose: because the constructor is explicit, a bare string
// cannot be passed where a CommandId is expected, so callers must use one of the constants below.
class CommandId {
public:
    // The pointer is stored, not the characters, so the string must outlive the CommandId. Every
    // constant here passes a literal, which lasts for the whole run.
    explicit constexpr CommandId(const char* name) : m_name(name) { }
    // The raw name, for code that compares with a const char* or works at compile time without
    // building a QString.
    constexpr const char* name() const { return m_name; }
    // Builds a new QString on each call. fromLatin1 maps each byte to one character, which holds
    // for the plain ASCII names below.
    QString objectName() const { return QString::fromLatin1(m_name); }

private:
    // Not owned and never freed; here it always points at a string literal.
    const char* m_name;
};

namespace commands {

// The parent of the menus themselves.
inline constexpr CommandId kMenuBar{""};

// The entries of the File menu, including the separators and the Recent files submenu that the
// table places in it.
inline constexpr CommandId kFileMenu{"fileMenu"};
inline constexpr CommandId kNewDocument{"newDocument"};
inline constexpr CommandId kNewHtml5Page{"newHtml5Page"};
inline constexpr CommandId kOpen{"open"};
inline constexpr CommandId kCloseFile{"closeFile"};
inline constexpr CommandId kSave{"save"};
inline constexpr CommandId kSaveAs{"saveAs"};
// Separators get names too, so code can find a separator by name just as it finds an action.
inline constexpr CommandId kRecentFilesSeparator{"recentFilesSeparator"};
inline constexpr CommandId kRecentFilesMenu{"recentFilesMenu"};
inline constexpr CommandId kExitSeparator{"exitSeparator"};
inline constexpr CommandId kExit{"exit"};

// The entries of the Edit menu. The clipboard entries from kCopy to kClipboardBank hang under
// kClipboardMenu, not directly under Edit.
inline constexpr CommandId kEditMenu{"editMenu"};
inline constexpr CommandId kUndo{"undo"};
inline constexpr CommandId kRedo{"redo"};
inline constexpr CommandId kSelectAll{"selectAll"};
inline constexpr CommandId kClipboardMenu{"clipboardMenu"};
inline constexpr CommandId kCopy{"copy"};
inline constexpr CommandId kCut{"cut"};
inline constexpr CommandId kPaste{"paste"};
inline constexpr CommandId kClipboardSeparator{"clipboardSeparator"};
inline constexpr CommandId kClipboardBank{"clipboardBank"};
inline constexpr CommandId kFindSeparator{"findSeparator"};
inline constexpr CommandId kFind{"find"};
inline constexpr CommandId kFindNext{"findNext"};
inline constexpr CommandId kReplace{"replace"};
inline constexpr CommandId kGoToLineSeparator{"goToLineSeparator"};
inline constexpr CommandId kGoToLine{"goToLine"};
inline constexpr CommandId kAssistSeparator{"assistSeparator"};
inline constexpr CommandId kComplete{"complete"};
inline constexpr CommandId kWrapInElement{"wrapInElement"};
inline constexpr CommandId kReindentSeparator{"reindentSeparator"};
inline constexpr CommandId kReindent{"reindent"};

// The entries of the View menu.
inline constexpr CommandId kViewMenu{"viewMenu"};
inline constexpr CommandId kLineNumbers{"lineNumbers"};
inline constexpr CommandId kWordWrap{"wordWrap"};
inline constexpr CommandId kShowWhiteSpace{"showWhiteSpace"};
inline constexpr CommandId kZoomSeparator{"zoomSeparator"};
inline constexpr CommandId kZoomIn{"zoomIn"};
inline constexpr CommandId kZoomOut{"zoomOut"};
inline constexpr CommandId kNormalSize{"normalSize"};
inline constexpr CommandId kElementsSeparator{"elementsSeparator"};
inline constexpr CommandId kGoToMatchingTag{"goToMatchingTag"};
inline constexpr CommandId kSelectElement{"selectElement"};
inline constexpr CommandId kDocumentsSeparator{"documentsSeparator"};
inline constexpr CommandId kPreviousFile{"previousFile"};
inline constexpr CommandId kNextFile{"nextFile"};

// The entries of the Tools menu. kSpellingLanguageMenu is a submenu row with no command rows under
// it in the table.
inline constexpr CommandId kToolsMenu{"toolsMenu"};
inline constexpr CommandId kNavigator{"navigator"};
inline constexpr CommandId kBrowserPreview{"browserPreview"};
inline constexpr CommandId kLivePreview{"livePreview"};
inline constexpr CommandId kValidate{"validate"};
inline constexpr CommandId kCheckNesting{"checkNesting"};
inline constexpr CommandId kTextToHtml{"textToHtml"};
inline constexpr CommandId kSiteSeparator{"siteSeparator"};
inline constexpr CommandId kCheckLinks{"checkLinks"};
inline constexpr CommandId kFindInFiles{"findInFiles"};
inline constexpr CommandId kReplaceInFiles{"replaceInFiles"};
inline constexpr CommandId kOptionsSeparator{"optionsSeparator"};
inline constexpr CommandId kSyntaxColours{"syntaxColours"};
inline constexpr CommandId kTagListOnSpace{"tagListOnSpace"};
inline constexpr CommandId kSpellingLanguageMenu{"spellingLanguageMenu"};
inline constexpr CommandId kPreferences{"preferences"};

// The entries of the Html menu. Most of them open a markup dialog; kLineBreak and kNoBreakingSpace
// insert a fixed tag.
inline constexpr CommandId kHtmlMenu{"htmlMenu"};
inline constexpr CommandId kSpecialCharacters{"specialCharacters"};
inline constexpr CommandId kComment{"comment"};
inline constexpr CommandId kLineBreak{"lineBreak"};
inline constexpr CommandId kNoBreakingSpace{"noBreakingSpace"};
inline constexpr CommandId kHorizontalRule{"horizontalRule"};
inline constexpr CommandId kAnchor{"anchor"};
inline constexpr CommandId kImage{"image"};
inline constexpr CommandId kParagraph{"paragraph"};
inline constexpr CommandId kTableMaker{"tableMaker"};
inline constexpr CommandId kStyleSheet{"styleSheet"};
inline constexpr CommandId kRolloverButtons{"rolloverButtons"};
inline constexpr CommandId kMacromediaMovies{"macromediaMovies"};
inline constexpr CommandId kAviMovie{"aviMovie"};
inline constexpr CommandId kActiveX{"activeX"};

// The entries of the Help menu. All but kAbout open a page of the program's site.
inline constexpr CommandId kHelpMenu{"helpMenu"};
inline constexpr CommandId kShopOrvandel{"shopOrvandel"};
inline constexpr CommandId kHomePage{"homePage"};
inline constexpr CommandId kCheckForUpdate{"checkForUpdate"};
inline constexpr CommandId kOnlineHelp{"onlineHelp"};
inline constexpr CommandId kAbout{"about"};

} // namespace commands

} // namespace pagewick
