#pragma once
// The words of the status bar: where the caret stands, how much is selected, whether the
// document has changes not yet saved, and how it goes back to disk (its encoding and its line
// ends).

#include <QString>

namespace pagewick {

struct DocumentSlot;

// The line ends of a document as the edit control knows them: one style throughout, or a mix.
enum class LineEnds { CrLf, Lf, Cr, Mixed };

QString lineEndsName(LineEnds ends);
// "Windows-1252", "UTF-8" or "UTF-8 with BOM", from the slot's flags.
QString encodingName(const DocumentSlot& slot);
// Line and column count from 1.
QString caretPlaceText(int line, int column);
// Empty when nothing is selected.
QString selectionText(qsizetype characters);
// "Modified" while the document's changed flag is set, empty otherwise.
QString changedMarkText(bool changed);

} // namespace pagewick
