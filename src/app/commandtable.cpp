/*
 * Builds the program's command definitions. commandTable returns one row for each menu, submenu,
 * separator and command; each row carries its own id and its parent's id, its menu text and key
 * strings, and, for a command, a lambda that calls into a handler object. keysInForce decides
 * which key strings a row's action actually gets, taking the whole table and the other-editors
 * preference into account. toolbarTable is a fixed list that maps toolbar buttons to the same
 * command ids, with a label and an icon resource for each. Every lambda captures the
 * CommandHandlers by reference, so that object must outlive every callback made from the table.
 */
#include "commandtable.h"

#include "app/aboutdialog.h"
#include "app/assistcommands.h"
#include "app/childwindowlayout.h"
#include "app/clipboardcommands.h"
#include "app/editoroptions.h"
#include "app/findcommands.h"
#include "app/livepreviewcommand.h"
#include "app/markupcommands.h"
#include "app/problemscommands.h"
#include "app/sitecommands.h"
#include "app/toolcommands.h"
#include "app/viewcommands.h"
#include "markup/ui/activexdialog.h"
#include "markup/ui/avidialog.h"
#include "markup/ui/commentdialog.h"
#include "markup/ui/imagedialog.h"
#include "markup/ui/linkdialog.h"
#include "markup/ui/paragraphdialog.h"
#include "markup/ui/ruledialog.h"
#include "markup/ui/specialcharacterdialog.h"
#include "markup/ui/tabledialog.h"
#include "workspace/documentfiles.h"
#include "workspace/workspace.h"

#include <algorithm>

namespace pagewick {

namespace {

// The site address and the path are joined with no separator added, so each non-empty path in the
// table brings its own leading slash.
void openWebPage(const CommandHandlers& h, const char* path)
{
    h.services.shell->openUrl(QString::fromLatin1(kSiteAddress) + QLatin1String(path));
}

// Shows the About box modally. exec() blocks until the box is closed, and the dialog is destroyed
// on return because it lives on the stack.
void openAbout(const CommandHandlers& h)
{
    AboutDialog dialog(&h.window);
    dialog.exec();
}

} // namespace

// Builds a new vector on each call; nothing is cached between calls.
std::vector<CommandRow> commandTable(const CommandHandlers& h)
{
    using K = RowKind;
    namespace C = commands;
    // The rows come in menu order, and each Menu or Submenu row comes before the rows that name it
    // as parent, so a builder that walks the list in order has already met every parent. Separator
    // rows carry "-" as their text, and none of the menu, submenu or separator rows has a lambda.
    return {
        {K::Menu, C::kFileMenu, C::kMenuBar, "&File", "", ""},
        {K::Command, C::kNewDocument, C::kFileMenu, "&New", "Ctrl+N", "",
         [&h] { h.workspace.newDocument(); }},
        {K::Command, C::kNewHtml5Page, C::kFileMenu, "New &HTML5 page", "Ctrl+Shift+N", "",
         [&h] { h.assist.newHtml5Page(); }},
        {K::Command, C::kOpen, C::kFileMenu, "&Open", "Ctrl+O", "", [&h] { h.files.open(); }},
        {K::Command, C::kCloseFile, C::kFileMenu, "&Close file", "", "", [&h] { h.closeFile(); },
         false, "Ctrl+W"},
        {K::Command, C::kSave, C::kFileMenu, "&Save", "Ctrl+S", "", [&h] { h.files.save(); }},
        {K::Command, C::kSaveAs, C::kFileMenu, "Save&As", "Ctrl+A", "",
         [&h] { h.files.saveCurrentAs(); }, false, "Ctrl+Shift+S"},
        {K::Separator, C::kRecentFilesSeparator, C::kFileMenu, "-", "", ""},
        {K::Submenu, C::kRecentFilesMenu, C::kFileMenu, "Recent files", "", ""},
        {K::Separator, C::kExitSeparator, C::kFileMenu, "-", "", ""},
        {K::Command, C::kExit, C::kFileMenu, "E&xit", "Ctrl+X", "", [&h] { h.exit(); }, false,
         "Ctrl+Q"},

        {K::Menu, C::kEditMenu, C::kMenuBar, "&Edit", "", ""},
        {K::Command, C::kUndo, C::kEditMenu, "Undo", "Ctrl+U", "Ctrl+Z",
         [&h] { h.workspace.undo(); }},
        {K::Command, C::kRedo, C::kEditMenu, "Redo", "Ctrl+R", "Ctrl+Y",
         [&h] { h.workspace.redo(); }, false, "Ctrl+Shift+Z"},
        {K::Command, C::kSelectAll, C::kEditMenu, "Select &all", "", "",
         [&h] { h.view.selectAll(); }, false, "Ctrl+A"},
        {K::Submenu, C::kClipboardMenu, C::kEditMenu, "Clipboard", "", ""},
        {K::Command, C::kCopy, C::kClipboardMenu, "Copy", "", "", [&h] { h.clipboard.copy(); },
         false, "Ctrl+C"},
        {K::Command, C::kCut, C::kClipboardMenu, "Cut", "", "", [&h] { h.clipboard.cut(); }, false,
         "Ctrl+X"},
        {K::Command, C::kPaste, C::kClipboardMenu, "Paste", "", "", [&h] { h.clipboard.paste(); },
         false, "Ctrl+V"},
        {K::Separator, C::kClipboardSeparator, C::kClipboardMenu, "-", "", ""},
        {K::Command, C::kClipboardBank, C::kClipboardMenu, "Clipboard bank", "", "",
         [&h] { h.clipboard.openBank(); }},
        {K::Separator, C::kFindSeparator, C::kEditMenu, "-", "", ""},
        {K::Command, C::kFind, C::kEditMenu, "Find", "Ctrl+F", "", [&h] { h.find.find(); }},
        {K::Command, C::kFindNext, C::kEditMenu, "Find next", "F5", "",
         [&h] { h.find.findNext(); }},
        {K::Command, C::kReplace, C::kEditMenu, "Replace", "Ctrl+H", "",
         [&h] { h.find.replace(); }},
        {K::Separator, C::kGoToLineSeparator, C::kEditMenu, "-", "", ""},
        {K::Command, C::kGoToLine, C::kEditMenu, "Go to line", "Ctrl+G", "",
         [&h] { h.find.goToLine(); }},
        {K::Separator, C::kAssistSeparator, C::kEditMenu, "-", "", ""},
        {K::Command, C::kComplete, C::kEditMenu, "Co&mplete", "Ctrl+Space", "",
         [&h] { h.assist.complete(); }},
        {K::Command, C::kWrapInElement, C::kEditMenu, "&Wrap in element...", "Ctrl+Shift+W", "",
         [&h] { h.assist.wrapInElement(); }},
        {K::Separator, C::kReindentSeparator, C::kEditMenu, "-", "", ""},
        {K::Command, C::kReindent, C::kEditMenu, "Re-&indent", "", "",
         [&h] { h.problems.reindent(); }},

        {K::Menu, C::kViewMenu, C::kMenuBar, "&View", "", ""},
        {K::Command, C::kLineNumbers, C::kViewMenu, "&Line numbers", "", "",
         [&h] { h.view.toggleLineNumbers(); }, true},
        {K::Command, C::kWordWrap, C::kViewMenu, "&Word wrap", "", "",
         [&h] { h.view.toggleWordWrap(); }, true},
        {K::Command, C::kShowWhiteSpace, C::kViewMenu, "Show white &space and line ends", "", "",
         [&h] { h.view.toggleWhiteSpace(); }, true},
        {K::Separator, C::kZoomSeparator, C::kViewMenu, "-", "", ""},
        {K::Command, C::kZoomIn, C::kViewMenu, "Zoom &in", "Ctrl++",
         "Ctrl+=", [&h] { h.view.zoomIn(); }},
        {K::Command, C::kZoomOut, C::kViewMenu, "Zoom &out", "Ctrl+-", "",
         [&h] { h.view.zoomOut(); }},
        {K::Command, C::kNormalSize, C::kViewMenu, "&Normal size", "Ctrl+0", "",
         [&h] { h.view.normalSize(); }},
        {K::Separator, C::kElementsSeparator, C::kViewMenu, "-", "", ""},
        {K::Command, C::kGoToMatchingTag, C::kViewMenu, "Go to &matching tag", "Ctrl+M", "",
         [&h] { h.view.goToMatchingTag(); }},
        {K::Command, C::kSelectElement, C::kViewMenu, "Select &element", "Ctrl+E", "",
         [&h] { h.view.selectElement(); }},
        {K::Separator, C::kDocumentsSeparator, C::kViewMenu, "-", "", ""},
        {K::Command, C::kPreviousFile, C::kViewMenu, "Pre&vious file", "", "",
         [&h] { h.previousFile(); }, false, "Ctrl+Shift+Tab"},
        {K::Command, C::kNextFile, C::kViewMenu, "Nex&t file", "", "", [&h] { h.nextFile(); },
         false, "Ctrl+Tab"},

        {K::Menu, C::kToolsMenu, C::kMenuBar, "&Tools", "", ""},
        {K::Command, C::kNavigator, C::kToolsMenu, "Navigator", "F2", "",
         [&h] { h.layout.toggleNavigator(); }, true},
        {K::Command, C::kBrowserPreview, C::kToolsMenu, "Browser Preview", "F3", "",
         [&h] { h.files.preview(); }},
        {K::Command, C::kLivePreview, C::kToolsMenu, "&Live preview", "F8", "",
         [&h] { h.livePreview.toggle(); }, true},
        {K::Command, C::kValidate, C::kToolsMenu, "Validate", "F4", "",
         [&h] { h.tools.validate(); }},
        {K::Command, C::kCheckNesting, C::kToolsMenu, "Check nesting", "F7", "",
         [&h] { h.problems.checkNesting(); }},
        {K::Command, C::kTextToHtml, C::kToolsMenu, "Text to Html", "F6", "",
         [&h] { h.tools.textToHtml(); }},
        {K::Separator, C::kSiteSeparator, C::kToolsMenu, "-", "", ""},
        {K::Command, C::kCheckLinks, C::kToolsMenu, "Check &links", "", "",
         [&h] { h.site.checkLinks(); }},
        {K::Command, C::kFindInFiles, C::kToolsMenu, "&Find in files", "Ctrl+Shift+F", "",
         [&h] { h.site.findInFiles(); }},
        {K::Command, C::kReplaceInFiles, C::kToolsMenu, "Replace &in files", "Ctrl+Shift+H", "",
         [&h] { h.site.replaceInFiles(); }},
        {K::Separator, C::kOptionsSeparator, C::kToolsMenu, "-", "", ""},
        {K::Command, C::kSyntaxColours, C::kToolsMenu, "Syntax colours", "", "",
         [&h] { h.options.syntaxColoursToggled(); }, true},
        {K::Command, C::kTagListOnSpace, C::kToolsMenu, "Tag list on Space", "", "",
         [&h] { h.options.tagListOnSpaceToggled(); }, true},
        {K::Submenu, C::kSpellingLanguageMenu, C::kToolsMenu, "Spelling lan&guage", "", ""},
        {K::Command, C::kPreferences, C::kToolsMenu, "&Preferences…", "", "",
         [&h] { h.view.openPreferences(); }},

        {K::Menu, C::kHtmlMenu, C::kMenuBar, "&Html", "", ""},
        {K::Command, C::kSpecialCharacters, C::kHtmlMenu, "Special Characters", "", "",
         [&h] { h.markup.open<SpecialCharacterDialog>(); }},
        {K::Command, C::kComment, C::kHtmlMenu, "Comment", "", "",
         [&h] { h.markup.open<CommentDialog>(); }},
        {K::Command, C::kLineBreak, C::kHtmlMenu, "Line break", "", "",
         [&h] { h.markup.insertTag(QStringLiteral("<br>")); }},
        {K::Command, C::kNoBreakingSpace, C::kHtmlMenu, "No breaking space", "", "",
         [&h] { h.markup.insertTag(QStringLiteral("&nbsp;")); }},
        {K::Command, C::kHorizontalRule, C::kHtmlMenu, "Horizontal rule", "", "",
         [&h] { h.markup.open<RuleDialog>(); }},
        {K::Command, C::kAnchor, C::kHtmlMenu, "Anchor", "", "",
         [&h] { h.markup.open<LinkDialog>(); }},
        {K::Command, C::kImage, C::kHtmlMenu, "Image", "", "",
         [&h] { h.markup.open<ImageDialog>(); }},
        {K::Command, C::kParagraph, C::kHtmlMenu, "Paragraph", "", "",
         [&h] { h.markup.open<ParagraphDialog>(); }},
        {K::Command, C::kTableMaker, C::kHtmlMenu, "Table maker", "", "",
         [&h] { h.markup.open<TableDialog>(); }},
        {K::Command, C::kStyleSheet, C::kHtmlMenu, "Cascading Style Sheets", "", "",
         [&h] { h.markup.openStyleSheet(); }},
        {K::Command, C::kRolloverButtons, C::kHtmlMenu, "JavaScript(rollover)", "", "",
         [&h] { h.markup.openRolloverButtons(); }},
        {K::Command, C::kMacromediaMovies, C::kHtmlMenu, "Macromedia movies", "", "",
         [&h] { h.markup.openMacromediaMovies(); }},
        {K::Command, C::kAviMovie, C::kHtmlMenu, "AVI", "", "",
         [&h] { h.markup.open<AviDialog>(); }},
        {K::Command, C::kActiveX, C::kHtmlMenu, "ActiveX", "", "",
         [&h] { h.markup.open<ActiveXDialog>(); }},

        {K::Menu, C::kHelpMenu, C::kMenuBar, "Hel&p", "", ""},
        {K::Command, C::kShopOrvandel, C::kHelpMenu, "Shop Orvandel", "", "",
         [&h] { openWebPage(h, "/shop_en.html"); }},
        {K::Command, C::kHomePage, C::kHelpMenu, "Pagewick Home Page", "", "",
         [&h] { openWebPage(h, ""); }},
        {K::Command, C::kCheckForUpdate, C::kHelpMenu, "Check for Update Version", "", "",
         [&h] { openWebPage(h, "/software_en.html"); }},
        {K::Command, C::kOnlineHelp, C::kHelpMenu, "Online Help", "F1", "",
         [&h] { openWebPage(h, "/contact_en.html"); }},
        {K::Command, C::kAbout, C::kHelpMenu, "A&bout", "", "", [&h] { openAbout(h); }},
    };
}

// The keys a row's action should respond to. In other-editors mode, the row's otherEditorsKey
// comes first, followed by its own shortcut and extraShortcut unless another row has claimed them.
// For example, if one row has the shortcut Ctrl+X and another row's otherEditorsKey is Ctrl+X, the
// first row loses Ctrl+X in that mode but keeps it in the other mode.
QStringList keysInForce(const CommandRow& row, const std::vector<CommandRow>& table,
                        bool otherEditorsKeys)
{
    QStringList keys;
    // The otherEditorsKey is used only in other-editors mode, and it always comes before the row's
    // own keys.
    if (otherEditorsKeys && *row.otherEditorsKey)
        keys << QString::fromLatin1(row.otherEditorsKey);
    // Checks the row's own keys in order, shortcut then extraShortcut; an empty one is skipped.
    for (const char* own : {row.shortcut, row.extraShortcut}) {
        if (!*own)
            continue;
        const QString key = QString::fromLatin1(own);
        // A key counts as claimed only in other-editors mode, which keeps one key from triggering
        // two actions. The address test skips the row itself, so the row must be an element of the
        // table itself, not a copy: a copy whose own otherEditorsKey equals its shortcut would
        // claim that shortcut from itself.
        const bool claimed
            = otherEditorsKeys
            && std::any_of(table.begin(), table.end(), [&](const CommandRow& other) {
                   // A row with no otherEditorsKey never claims anything here, because the key
                   // being tested is never empty.
                   return &other != &row && key == QLatin1String(other.otherEditorsKey);
               });
        if (!claimed)
            keys << key;
    }
    // The list can be empty, when a row has no key strings or all of them are claimed.
    return keys;
}

// The first field splits the buttons into two groups: 1 for the file, edit, preview, navigator,
// tool and HTML commands, and 2 for the four clipboard commands. The icons are Qt resource paths,
// and some labels differ from the menu texts.
const std::vector<ToolbarRow>& toolbarTable()
{
    // A function-local static, built on the first call (C++ makes that first build safe across
    // threads) and shared by every later call.
    static const std::vector<ToolbarRow> table = {
        {1, commands::kNewDocument, "New", ":/icons/new.svg"},
        {1, commands::kOpen, "Open", ":/icons/open.svg"},
        {1, commands::kSave, "Save", ":/icons/save.svg"},
        {1, commands::kSaveAs, "Save As", ":/icons/saveas.svg"},
        {1, commands::kUndo, "Undo", ":/icons/undo.svg"},
        {1, commands::kRedo, "Redo", ":/icons/redo.svg"},
        {1, commands::kBrowserPreview, "Browser preview", ":/icons/preview.svg"},
        {1, commands::kNavigator, "Show/Hide  Navigator", ":/icons/navigator.svg"},
        {1, commands::kAnchor, "Anchor", ":/icons/anchor.svg"},
        {1, commands::kImage, "Image", ":/icons/image.svg"},
        {1, commands::kHorizontalRule, "Horizontal rule", ":/icons/hr.svg"},
        {1, commands::kNoBreakingSpace, "No breaking space", ":/icons/nbsp.svg"},
        {1, commands::kLineBreak, "Line break", ":/icons/br.svg"},
        {1, commands::kStyleSheet, "Cascading Style Sheets", ":/icons/css.svg"},
        {1, commands::kRolloverButtons, "Rollover buttons", ":/icons/javascript.svg"},
        {1, commands::kComment, "Comment", ":/icons/comment.svg"},
        {1, commands::kTableMaker, "Table maker", ":/icons/table.svg"},
        {1, commands::kParagraph, "Paragraph", ":/icons/paragraph.svg"},
        {1, commands::kMacromediaMovies, "Macromedia movie", ":/icons/movie.svg"},
        {1, commands::kAviMovie, "AVI", ":/icons/avi.svg"},
        {1, commands::kActiveX, "ActiveX", ":/icons/activex.svg"},
        {1, commands::kValidate, "Validate this document.", ":/icons/validate.svg"},
        {1, commands::kTextToHtml, "Text To Html converter.", ":/icons/txt2html.svg"},
        {1, commands::kSpecialCharacters, "Special characters", ":/icons/special.svg"},
        {2, commands::kCopy, "Copy", ":/icons/copy.svg"},
        {2, commands::kCut, "Cut", ":/icons/cut.svg"},
        {2, commands::kPaste, "Paste", ":/icons/paste.svg"},
        {2, commands::kClipboardBank, "Clipboard bank", ":/icons/bank.svg"},
    };
    // The reference stays valid for the rest of the run, because the table is never rebuilt.
    return table;
}

} // namespace pagewick
