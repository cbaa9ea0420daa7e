#pragma once
// The named character references the completion list offers after "&": the Latin-1 ones, the
// markup and punctuation signs, Greek letters, arrows, mathematical signs and a few symbols
// of HTML5. The full HTML5 list is longer; these are the ones pages use.

#include <QList>
#include <QString>

namespace pagewick {

struct CharacterReference {
    QString name;        // without "&" and ";": "mdash"
    char32_t codePoint;  // U+2014
    QString description; // "em dash"
};

// The most used first (amp, lt, gt, quot, nbsp, copy, ...), then the rest by name.
const QList<CharacterReference>& characterReferences();

} // namespace pagewick
