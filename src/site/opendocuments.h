#pragma once
// The documents open in the workspace as the site tools see them: each by the path of its
// file, with the text the editor holds (unsaved edits included), and a way to show the one of
// a path, opening the file when no document holds it.

#include "site/sitefiles.h"

#include <QString>

#include <optional>

namespace pagewick {

class DocumentFiles;
class Workspace;

// What the site panel needs of the open documents.
class SiteDocuments {
public:
    virtual ~SiteDocuments() = default;
    // A copy of the text of every open document that has a file, by its clean path.
    virtual OpenTexts openTexts() const = 0;
    // Shows the page of path in the editor: the open document of that file, or the file
    // opened into a new one. False when it could not be opened (the user has been told why).
    virtual bool showPage(const QString& path) = 0;
};

class WorkspaceDocuments : public SiteDocuments {
public:
    WorkspaceDocuments(Workspace& workspace, DocumentFiles& files);

    // A document counts when it was opened from a file or has been written this run; a new
    // document under its default name ("noname1.htm") is no file of a site yet. When two
    // documents hold the same file, the one shown wins, then the one opened last.
    OpenTexts openTexts() const override;
    bool showPage(const QString& path) override;

    // The slot whose document is the file at path, as openTexts() chooses it.
    std::optional<int> slotOf(const QString& path) const;

private:
    std::optional<QString> pathOf(int slot) const;

    Workspace& m_workspace;
    DocumentFiles& m_files;
};

} // namespace pagewick
