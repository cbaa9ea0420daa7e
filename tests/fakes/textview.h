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

    // Tests write `text` directly; the changes are whatever differs from the text of the last
    // round, found by comparing the two whole.
    TextChanges takeChanges() override
    {
        TextChanges c = changes();
        m_roundStart = text;
        return c;
    }
    TextChanges changes() const override
    {
        TextChanges c;
        c.record(0, m_roundStart, text);
        return c.trimmed();
    }
    void writeChanges(const TextChanges& changes) override
    {
        changes.applyTo(text);
        m_roundStart = text;
        if (onChanged)
            onChanged();
    }

    QString text;
    QString label;
    std::function<void()> onChanged; // the editor's change handling

private:
    QString m_roundStart;
};

} // namespace pagewick::fakes
