#pragma once
// A document view that only holds text: the workspace's logic without widgets.

#include "workspace/documentview.h"

#include <algorithm>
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
        const qsizetype shorter = std::min(text.size(), m_roundStart.size());
        qsizetype head = 0;
        while (head < shorter && text[head] == m_roundStart[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head
               && text[text.size() - 1 - tail] == m_roundStart[m_roundStart.size() - 1 - tail])
            ++tail;
        TextChanges c;
        c.record(head, m_roundStart.mid(head, m_roundStart.size() - head - tail),
                 text.mid(head, text.size() - head - tail));
        return c;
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
