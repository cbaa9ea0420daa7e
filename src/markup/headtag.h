#pragma once
// The closing head tag, in front of which the style sheet and rollover commands write.

#include <QString>
#include <optional>

namespace pagewick {

// The 0-based offset in the exact text of the first "</head>", in any letter case; nothing
// when the text has none.
std::optional<qsizetype> findHeadClose(const QString& text);

// What the user is told when a command needs the tag and the document has none: three lines
// joined by CR LF.
QString headMissingText();
inline const QString kHeadMissingCaption = QStringLiteral("Tag missing !");

// Where a text offset lands after the characters from start to start + removed were
// replaced by inserted ones: moved on when the replacement lay before it, kept when after,
// and just past the new text when the replaced span swallowed it.
qsizetype offsetAfterReplace(qsizetype offset, qsizetype start, qsizetype removed,
                             qsizetype inserted);

} // namespace pagewick
