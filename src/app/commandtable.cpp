#include "commandtable.h"

#include "app/mainwindow.h"

namespace pagewick {

const std::vector<CommandRow>& commandTable()
{
    using K = RowKind;
    using Q = MainWindow;
    static const std::vector<CommandRow> table = {
        {K::Menu, "fileMenu", "", "&File", "", "", nullptr},
        {K::Command, "newDocument", "fileMenu", "&New", "Ctrl+N", "", &Q::newDocument},
        {K::Command, "newHtml5Page", "fileMenu", "New &HTML5 page", "Ctrl+Shift+N", "",
         &Q::newHtml5Page},
        {K::Command, "open", "fileMenu", "&Open", "Ctrl+O", "", &Q::open},
        {K::Command, "save", "fileMenu", "&Save", "Ctrl+S", "", &Q::save},
        {K::Command, "saveAs", "fileMenu", "Save&As", "Ctrl+A", "", &Q::saveAs},
        {K::Separator, "recentFilesSeparator", "fileMenu", "-", "", "", nullptr},
        {K::Submenu, "recentFilesMenu", "fileMenu", "Recent files", "", "", nullptr},
        {K::Separator, "exitSeparator", "fileMenu", "-", "", "", nullptr},
        {K::Command, "exit", "fileMenu", "E&xit", "Ctrl+X", "", &Q::exit},

        {K::Menu, "editMenu", "", "&Edit", "", "", nullptr},
        {K::Command, "undo", "editMenu", "Undo", "Ctrl+U", "Ctrl+Z", &Q::undo},
        {K::Command, "redo", "editMenu", "Redo", "Ctrl+R", "Ctrl+Y", &Q::redo},
        {K::Submenu, "clipboardMenu", "editMenu", "Clipboard", "", "", nullptr},
        {K::Command, "copy", "clipboardMenu", "Copy", "", "", &Q::copy},
        {K::Command, "cut", "clipboardMenu", "Cut", "", "", &Q::cut},
        {K::Command, "paste", "clipboardMenu", "Paste", "", "", &Q::paste},
        {K::Separator, "clipboardSeparator", "clipboardMenu", "-", "", "", nullptr},
        {K::Command, "clipboardBank", "clipboardMenu", "Clipboard bank", "", "",
         &Q::openClipboardBank},
        {K::Separator, "findSeparator", "editMenu", "-", "", "", nullptr},
        {K::Command, "find", "editMenu", "Find", "Ctrl+F", "", &Q::findText},
        {K::Command, "findNext", "editMenu", "Find next", "F5", "", &Q::findNextMatch},
        {K::Command, "replace", "editMenu", "Replace", "Ctrl+H", "", &Q::replaceText},
        {K::Separator, "goToLineSeparator", "editMenu", "-", "", "", nullptr},
        {K::Command, "goToLine", "editMenu", "Go to line", "Ctrl+G", "", &Q::goToLine},
        {K::Separator, "assistSeparator", "editMenu", "-", "", "", nullptr},
        {K::Command, "complete", "editMenu", "Co&mplete", "Ctrl+Space", "", &Q::complete},
        {K::Command, "wrapInElement", "editMenu", "&Wrap in element...", "Ctrl+Shift+W", "",
         &Q::wrapInElement},

        {K::Menu, "toolsMenu", "", "&Tools", "", "", nullptr},
        {K::Command, "navigator", "toolsMenu", "Navigator", "F2", "", &Q::toggleNavigator, true},
        {K::Command, "browserPreview", "toolsMenu", "Browser Preview", "F3", "",
         &Q::browserPreview},
        {K::Command, "validate", "toolsMenu", "Validate", "F4", "", &Q::validate},
        {K::Command, "checkNesting", "toolsMenu", "Check nesting", "F7", "", &Q::checkNesting},
        {K::Command, "textToHtml", "toolsMenu", "Text to Html", "F6", "", &Q::textToHtml},
        {K::Separator, "optionsSeparator", "toolsMenu", "-", "", "", nullptr},
        {K::Command, "syntaxColours", "toolsMenu", "Syntax colours", "", "",
         &Q::toggleSyntaxColours, true},
        {K::Command, "tagListOnSpace", "toolsMenu", "Tag list on Space", "", "",
         &Q::toggleTagListOnSpace, true},

        {K::Menu, "htmlMenu", "", "&Html", "", "", nullptr},
        {K::Command, "specialCharacters", "htmlMenu", "Special Characters", "", "",
         &Q::openSpecialCharacters},
        {K::Command, "comment", "htmlMenu", "Comment", "", "", &Q::openComment},
        {K::Command, "lineBreak", "htmlMenu", "Line break", "", "", &Q::insertLineBreak},
        {K::Command, "noBreakingSpace", "htmlMenu", "No breaking space", "", "",
         &Q::insertNoBreakingSpace},
        {K::Command, "horizontalRule", "htmlMenu", "Horizontal rule", "", "",
         &Q::openHorizontalRule},
        {K::Command, "anchor", "htmlMenu", "Anchor", "", "", &Q::openAnchor},
        {K::Command, "image", "htmlMenu", "Image", "", "", &Q::openImage},
        {K::Command, "paragraph", "htmlMenu", "Paragraph", "", "", &Q::openParagraph},
        {K::Command, "tableMaker", "htmlMenu", "Table maker", "", "", &Q::openTableMaker},
        {K::Command, "styleSheet", "htmlMenu", "Cascading Style Sheets", "", "",
         &Q::openStyleSheet},
        {K::Command, "rolloverButtons", "htmlMenu", "JavaScript(rollover)", "", "",
         &Q::openRolloverButtons},
        {K::Command, "macromediaMovies", "htmlMenu", "Macromedia movies", "", "",
         &Q::openMacromediaMovies},
        {K::Command, "aviMovie", "htmlMenu", "AVI", "", "", &Q::openAviMovie},
        {K::Command, "activeX", "htmlMenu", "ActiveX", "", "", &Q::openActiveX},

        {K::Menu, "helpMenu", "", "Hel&p", "", "", nullptr},
        {K::Command, "shopOrvandel", "helpMenu", "Shop Orvandel", "", "", &Q::openShopPage},
        {K::Command, "homePage", "helpMenu", "Pagewick Home Page", "", "", &Q::openHomePage},
        {K::Command, "checkForUpdate", "helpMenu", "Check for Update Version", "", "",
         &Q::openUpdatePage},
        {K::Command, "onlineHelp", "helpMenu", "Online Help", "F1", "", &Q::openHelpPage},
        {K::Command, "about", "helpMenu", "A&bout", "", "", &Q::openAbout},
    };
    return table;
}

const std::vector<ToolbarRow>& toolbarTable()
{
    static const std::vector<ToolbarRow> table = {
        {1, "newDocument", "New", ":/icons/new.svg"},
        {1, "open", "Open", ":/icons/open.svg"},
        {1, "save", "Save", ":/icons/save.svg"},
        {1, "saveAs", "Save As", ":/icons/saveas.svg"},
        {1, "undo", "Undo", ":/icons/undo.svg"},
        {1, "redo", "Redo", ":/icons/redo.svg"},
        {1, "browserPreview", "Browser preview", ":/icons/preview.svg"},
        {1, "navigator", "Show/Hide  Navigator", ":/icons/navigator.svg"},
        {1, "anchor", "Anchor", ":/icons/anchor.svg"},
        {1, "image", "Image", ":/icons/image.svg"},
        {1, "horizontalRule", "Horizontal rule", ":/icons/hr.svg"},
        {1, "noBreakingSpace", "No breaking space", ":/icons/nbsp.svg"},
        {1, "lineBreak", "Line break", ":/icons/br.svg"},
        {1, "styleSheet", "Cascading Style Sheets", ":/icons/css.svg"},
        {1, "rolloverButtons", "Rollover buttons", ":/icons/javascript.svg"},
        {1, "comment", "Comment", ":/icons/comment.svg"},
        {1, "tableMaker", "Table maker", ":/icons/table.svg"},
        {1, "paragraph", "Paragraph", ":/icons/paragraph.svg"},
        {1, "macromediaMovies", "Macromedia movie", ":/icons/movie.svg"},
        {1, "aviMovie", "AVI", ":/icons/avi.svg"},
        {1, "activeX", "ActiveX", ":/icons/activex.svg"},
        {1, "validate", "Validate this document.", ":/icons/validate.svg"},
        {1, "textToHtml", "Text To Html converter.", ":/icons/txt2html.svg"},
        {1, "specialCharacters", "Special characters", ":/icons/special.svg"},
        {2, "copy", "Copy", ":/icons/copy.svg"},
        {2, "cut", "Cut", ":/icons/cut.svg"},
        {2, "paste", "Paste", ":/icons/paste.svg"},
        {2, "clipboardBank", "Clipboard bank", ":/icons/bank.svg"},
    };
    return table;
}

} // namespace pagewick
