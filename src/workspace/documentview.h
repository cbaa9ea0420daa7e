#pragma once
#include <QString>

namespace pagewick {

// What the workspace needs of the editor window. The editor shows the current document's
// live text; the workspace reads it at the moments it stores it into the slot.
class DocumentView {
public:
    virtual ~DocumentView() = default;
    virtual QString wholeText() const = 0;
    // Replaces the text; the editor's change handling runs.
    virtual void setWholeText(const QString& text) = 0;
    virtual void setFileLabel(const QString& name) = 0;
};

} // namespace pagewick
