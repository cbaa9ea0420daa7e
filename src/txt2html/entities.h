#pragma once
// The formatting passes of the converter. escapeEntities and escapeEntitiesKeepingSpaces
// escape the characters HTML gives a meaning to and the Latin-1 letters and signs, turn
// carriage returns into "<br>" and wrap everything in one aligned paragraph; wrapPreformatted
// keeps the text as typed inside <pre>.

#include <QString>

namespace pagewick {

// Every character mapped by the rules, spaces to "&nbsp;", wrapped in
// <p align="alignment">. Text of any length.
QString escapeEntities(const QString& text, const QString& alignment);

// escapeEntities without the space rule, so that spaces can still end a link.
QString escapeEntitiesKeepingSpaces(const QString& text, const QString& alignment);

// The text unchanged inside <pre></pre>.
QString wrapPreformatted(const QString& text);

} // namespace pagewick
