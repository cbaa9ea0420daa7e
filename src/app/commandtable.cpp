#include "commandtable.h"

#include "app/quillet1.h"

namespace pagewick {

const std::vector<CommandRow>& CommandTable()
{
    using K = RowKind;
    using Q = Quillet1;
    static const std::vector<CommandRow> table = {
        {K::Menu, "mnufile", "", "&File", "", "", nullptr},
        {K::Command, "mnunou", "mnufile", "&New", "Ctrl+N", "", &Q::New},
        {K::Command, "mnudeschide", "mnufile", "&Open", "Ctrl+O", "", &Q::Open},
        {K::Command, "mnusalveaza", "mnufile", "&Save", "Ctrl+S", "", &Q::Save},
        {K::Command, "mnusalveazaca", "mnufile", "Save&As", "Ctrl+A", "", &Q::SaveAs},
        {K::Command, "mnuiesire", "mnufile", "E&xit", "Ctrl+X", "", &Q::Exit},

        {K::Menu, "mnuedit", "", "&Edit", "", "", nullptr},
        {K::Command, "mnuinapoi", "mnuedit", "Undo", "Ctrl+U", "Ctrl+Z", &Q::Undo},
        {K::Command, "mnuinainte", "mnuedit", "Redo", "Ctrl+R", "Ctrl+Y", &Q::Redo},
        {K::Submenu, "mnuclipboard", "mnuedit", "Clipboard", "", "", nullptr},
        {K::Command, "mnucopy", "mnuclipboard", "Copy", "", "", &Q::Copy},
        {K::Command, "mnucut", "mnuclipboard", "Cut", "", "", &Q::Cut},
        {K::Command, "mnupaste", "mnuclipboard", "Paste", "", "", &Q::Paste},
        {K::Separator, "mnuseparator", "mnuclipboard", "-", "", "", nullptr},
        {K::Command, "mnubanca", "mnuclipboard", "Clipboard bank", "", "", &Q::ClipboardBankDialog},

        {K::Menu, "mnutools", "", "&Tools", "", "", nullptr},
        {K::Command, "mnunav", "mnutools", "Navigator", "F2", "", &Q::Navigator, true},
        {K::Command, "mnuprev", "mnutools", "Browser Preview", "F3", "", nullptr},
        {K::Command, "mnuvalidator", "mnutools", "Validate", "F4", "", &Q::Validate},
        {K::Command, "mnuTtoH", "mnutools", "Text to Html", "F6", "", &Q::TextToHtml},

        {K::Menu, "mnuhtml", "", "&Html", "", "", nullptr},
        {K::Command, "mnuLitSpec", "mnuhtml", "Special Characters", "", "", nullptr},
        {K::Command, "mnucomentariu", "mnuhtml", "Comment", "", "", nullptr},
        {K::Command, "mnubr", "mnuhtml", "Line break", "", "", &Q::LineBreak},
        {K::Command, "mnunbsp", "mnuhtml", "No breaking space", "", "", &Q::NoBreakingSpace},
        {K::Command, "mnuhr", "mnuhtml", "Horizontal rule", "", "", nullptr},
        {K::Command, "mnuanchor", "mnuhtml", "Anchor", "", "", nullptr},
        {K::Command, "mnuimagine", "mnuhtml", "Image", "", "", nullptr},
        {K::Command, "mnuparagraf", "mnuhtml", "Paragraph", "", "", nullptr},
        {K::Command, "mnutabelx", "mnuhtml", "Table maker", "", "", nullptr},
        {K::Command, "mnucss", "mnuhtml", "Cascading Style Sheets", "", "", nullptr},
        {K::Command, "mnujavascript", "mnuhtml", "JavaScript(rollover)", "", "", nullptr},
        {K::Command, "mnumacromedia", "mnuhtml", "Macromedia movies", "", "", nullptr},
        {K::Command, "mnuavimovie", "mnuhtml", "AVI", "", "", nullptr},
        {K::Command, "mnucontroale", "mnuhtml", "ActiveX", "", "", nullptr},

        {K::Menu, "mnumyhelp", "", "Hel&p", "", "", nullptr},
        {K::Command, "mnushoporvandel", "mnumyhelp", "Shop Orvandel", "", "", &Q::ShopPage},
        {K::Command, "mnuhomepage", "mnumyhelp", "Pagewick Home Page", "", "", &Q::HomePage},
        {K::Command, "mnuupdate", "mnumyhelp", "Check for Update Version", "", "", &Q::UpdatePage},
        {K::Command, "mnuajutor", "mnumyhelp", "Online Help", "F1", "", &Q::HelpPage},
        {K::Command, "mnudespre", "mnumyhelp", "A&bout", "", "", nullptr},
    };
    return table;
}

const std::vector<ToolbarRow>& ToolbarTable()
{
    static const std::vector<ToolbarRow> table = {
        {1, "nou", "New", "mnunou", ":/icons/new.svg"},
        {1, "deschide", "Open", "mnudeschide", ":/icons/open.svg"},
        {1, "salveaza", "Save", "mnusalveaza", ":/icons/save.svg"},
        {1, "salveazaca", "Save As", "mnusalveazaca", ":/icons/saveas.svg"},
        {1, "inapoi", "Undo", "mnuinapoi", ":/icons/undo.svg"},
        {1, "inainte", "Redo", "mnuinainte", ":/icons/redo.svg"},
        {1, "prev", "Browser preview", "mnuprev", ":/icons/preview.svg"},
        {1, "nav", "Show/Hide  Navigator", "mnunav", ":/icons/navigator.svg"},
        {1, "anchor", "Anchor", "mnuanchor", ":/icons/anchor.svg"},
        {1, "imagine", "Image", "mnuimagine", ":/icons/image.svg"},
        {1, "hr", "Horizontal rule", "mnuhr", ":/icons/hr.svg"},
        {1, "nbsp", "No breaking space", "mnunbsp", ":/icons/nbsp.svg"},
        {1, "br", "Line break", "mnubr", ":/icons/br.svg"},
        {1, "css", "Cascading Style Sheets", "mnucss", ":/icons/css.svg"},
        {1, "javascript", "Rollover buttons", "mnujavascript", ":/icons/javascript.svg"},
        {1, "comentariu", "Comment", "mnucomentariu", ":/icons/comment.svg"},
        {1, "tabelx", "Table maker", "mnutabelx", ":/icons/table.svg"},
        {1, "paragraf", "Paragraph", "mnuparagraf", ":/icons/paragraph.svg"},
        {1, "macromedia", "Macromedia movie", "mnumacromedia", ":/icons/movie.svg"},
        {1, "avimovie", "AVI", "mnuavimovie", ":/icons/avi.svg"},
        {1, "controale", "ActiveX", "mnucontroale", ":/icons/activex.svg"},
        {1, "validator", "Validate this document.", "mnuvalidator", ":/icons/validate.svg"},
        {1, "TtoH", "Text To Html converter.", "mnuTtoH", ":/icons/txt2html.svg"},
        {1, "LitSpec", "Special characters", "mnuLitSpec", ":/icons/special.svg"},
        {2, "copyb", "Copy", "mnucopy", ":/icons/copy.svg"},
        {2, "cutb", "Cut", "mnucut", ":/icons/cut.svg"},
        {2, "pasteb", "Paste", "mnupaste", ":/icons/paste.svg"},
        {2, "banca", "Clipboard bank", "mnubanca", ":/icons/bank.svg"},
    };
    return table;
}

} // namespace pagewick
