#pragma once
// Texts for the assist tests written with their places marked: "|" for the caret, "[" and "]"
// around an expected range. The marks are taken out of the text.

#include "assist/textreader.h"
#include "support/qtprinters.h"

#include <QString>

#include <ostream>

namespace pagewick {

struct Marked {
    QString text;
    qsizetype caret = -1;
    TextRange range{-1, -1};
};

inline Marked marked(const QString& source)
{
    Marked m;
    for (const QChar c : source) {
        if (c == u'|')
            m.caret = m.text.size();
        else if (c == u'[')
            m.range.from = m.text.size();
        else if (c == u']')
            m.range.to = m.text.size();
        else
            m.text += c;
    }
    return m;
}

// The text once edits (in document order, in the offsets of the text before them) are made.
inline QString applied(QString text, const QList<TextEdit>& edits)
{
    for (auto it = edits.rbegin(); it != edits.rend(); ++it)
        text.replace(it->from, it->length, it->text);
    return text;
}

inline void PrintTo(const TextRange& range, std::ostream* out)
{
    *out << '[' << range.from << ", " << range.to << ')';
}

} // namespace pagewick
