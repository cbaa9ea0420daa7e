#pragma once
// The table of the special-character dialog: 100 rows, each a character as the list shows it
// and the named entity written for it. Rows 1 to 5 are the characters HTML gives a meaning
// to and the no-break space (shown as "-", since it cannot be seen); rows 6 to 100 are the
// Latin-1 signs and letters U+00A1 to U+00FF, where "²" stands before "±".

#include <QString>
#include <vector>

namespace pagewick {

struct SpecialCharacter {
    QString shown;
    QString entity;
};

const std::vector<SpecialCharacter>& specialCharacters();

// The entity of a 1-based row, or an empty text outside 1..100.
QString entityForRow(int row);

} // namespace pagewick
