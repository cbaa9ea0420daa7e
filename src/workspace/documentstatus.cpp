/*
 * Builds the status bar's pieces of text from values the caller passes or from a slot. Each
 * function only formats and changes no state.
 */
#include "workspace/documentstatus.h"

#include "workspace/documentslot.h"

namespace pagewick {

QString lineEndsName(LineEnds ends)
{
    // Mixed breaks out to the closing return, which also catches any value outside the four
    // listed.
    switch (ends) {
    case LineEnds::CrLf:
        return QStringLiteral("CR LF");
    case LineEnds::Lf:
        return QStringLiteral("LF");
    case LineEnds::Cr:
        return QStringLiteral("CR");
    case LineEnds::Mixed:
        break;
    }
    return QStringLiteral("mixed");
}

QString encodingName(const DocumentSlot& slot)
{
    return fileFormatName(slot.format);
}

QString caretPlaceText(int line, int column)
{
    return QStringLiteral("Line %1, Column %2").arg(line).arg(column);
}

QString selectionText(qsizetype characters)
{
    // Zero or a negative count gives an empty string.
    if (characters <= 0)
        return QString();
    // One character takes the singular; 2 gives "2 characters selected".
    return characters == 1 ? QStringLiteral("1 character selected")
                           : QStringLiteral("%1 characters selected").arg(characters);
}

QString changedMarkText(bool changed)
{
    // The word of the program's own question at Close file: "This file has been modified".
    return changed ? QStringLiteral("Modified") : QString();
}

} // namespace pagewick
