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

} // namespace pagewick
