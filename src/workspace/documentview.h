#pragma once
#include "text/textchanges.h"

#include <QString>

namespace pagewick {

// What the workspace needs of the document shown (the editor's TextDocument). It holds the
// current document's live text; the workspace reads it at the moments it stores it into the
// slot, and the edit history follows it through the changes the document reports.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual QString wholeText() const = 0;
    // Replaces the text; the editor's change handling runs.
    virtual void setWholeText(const QString& text) = 0;
    virtual void setFileLabel(const QString& name) = 0;

    // What changed in the text since the last takeChanges(), which starts the next round.
    virtual TextChanges takeChanges() = 0;
    // The same without starting a new round.
    virtual TextChanges changes() const = 0;
    // Writes these changes, which start from the text shown, as writing the whole text
    // would: the editor's change handling runs. Only what differs is touched, the caret goes
    // to where the text changed, and the changes are not reported again by takeChanges().
    virtual void writeChanges(const TextChanges& changes) = 0;
};

} // namespace pagewick
