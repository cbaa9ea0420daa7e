#pragma once
// A document view that only holds text: the workspace's logic without widgets.

#include "workspace/documentview.h"

#include <functional>

namespace pagewick::fakes {

class TextView : public DocumentView {
public:
    QString wholeText() const override { return text; }
    void setWholeText(const QString& t) override
    {
        text = t;
        if (onChanged)
            onChanged();
    }
    void setFileLabel(const QString& name) override { label = name; }

    QString text;
    QString label;
    std::function<void()> onChanged; // the editor's change handling
};

} // namespace pagewick::fakes
