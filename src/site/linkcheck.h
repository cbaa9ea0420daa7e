#pragma once
// The link check of a site: for every page (.htm, .html) and style sheet (.css) in a folder
// and the folders below it, each link that leads to a file of this machine is followed on
// disk. A link is reported when its file is missing, when the file is there only in other
// letter case (fine on a disk that ignores case, broken on most web servers), when the
// #fragment it asks for is on no element of the target page, when it is a path that only
// this machine has (C:\..., file://..., /home/...), and when it leads to a folder without
// an index page. Links to other sites are listed as outside links and never fetched.
//
// A link is read as a browser reads it: character references and percent-escapes decoded,
// the query left out, a backslash taken for a slash. A path from the top ("/images/a.png")
// means the checked folder as the top of the site, unless its first name stands at the top of
// this machine's disk and not in that folder ("/home/me/site/a.png"): then it is a path of
// this machine. Hidden files and folders (".git") are not checked, but links may lead there.

#include "site/siterun.h"
#include "site/sitefiles.h"

#include <QList>
#include <QString>

#include <functional>

namespace pagewick {

enum class LinkKind {
    Missing,            // no file or folder where the link leads
    CaseDiffers,        // the file is there in other letter case only
    MissingFragment,    // the page is there, the #fragment is not
    MachinePath,        // a path of this machine: C:\..., file://..., /home/...
    FolderWithoutIndex, // a folder with no index.htm or index.html
    Outside,            // another site, mail, a script: listed, not checked
    Unreadable,         // the page or style sheet itself could not be read
};

// Whether a finding of this kind is a fault of the site (an outside link is not).
bool isLinkProblem(LinkKind kind);
// The kind in a word or two, for a column of the results: "Missing", "Letter case".
QString linkKindName(LinkKind kind);

struct LinkFinding {
    LinkKind kind = LinkKind::Missing;
    QString target;       // as the page has it, character references decoded
    qsizetype offset = 0; // of the target in the page's text (0 for Unreadable)
    qsizetype length = 0;
    int line = 0; // from 1, as the status bar counts; 0 for Unreadable
    int column = 0;
    QString message; // for the user: "There is no file or folder images/logo.png."
};

// The findings of one page or style sheet, in text order.
struct PageLinks {
    QString page; // clean absolute path
    QList<LinkFinding> findings;
};

struct LinkCheckRequest {
    QString folder;
    OpenTexts openTexts;
    FileAccess access;
    // Called with the findings of each page that has any, one call at a time, from the
    // threads of the check; a page that links to a #fragment of a page not read yet comes at
    // the end, once that page has been read.
    std::function<void(PageLinks)> found;
};

struct LinkCheckSummary {
    QString error; // why the check could not run at all (no such folder)
    bool cancelled = false;
    qsizetype files = 0; // pages and style sheets checked
    qsizetype links = 0; // links found in them
    qsizetype problems = 0;
    qsizetype outside = 0;
};

// Checks every page and style sheet of the folder on threads of its own, the calling thread
// among them, and returns when all are done or the run is cancelled.
LinkCheckSummary checkLinks(const LinkCheckRequest& request, SiteRun& run);

} // namespace pagewick
