#pragma once
// The formatting passes of the converter. escapeEntities and escapeEntitiesKeepingSpaces
// escape the characters HTML gives a meaning to and the Latin-1 letters and signs, turn
// carriage returns into "<br>" and wrap everything in one aligned paragraph; wrapPreformatted
// keeps the text as typed inside <pre>.

#include <QString>
#include <optional>

namespace pagewick {

// The escaping passes count positions in signed 16-bit numbers: a converted text (before the
// paragraph wrap) of this many characters or more is refused.
inline constexpr qsizetype kEscapedTextLimit = 32767;

// Every character mapped by the rules, spaces to "&nbsp;", wrapped in
// <p align="alignment">. Nothing when the converted text reaches kEscapedTextLimit.
std::optional<QString> escapeEntities(const QString& text, const QString& alignment);

// escapeEntities without the space rule, so that spaces can still end a link.
std::optional<QString> escapeEntitiesKeepingSpaces(const QString& text, const QString& alignment);

// The text unchanged inside <pre></pre>. No length limit.
QString wrapPreformatted(const QString& text);

} // namespace pagewick
