/*
 * Finds the closing head tag, keeps a text offset in place across an edit, and supplies the
 * message for a missing tag, each as a stateless helper.
 */
#include "markup/headtag.h"

namespace pagewick {

std::optional<qsizetype> findHeadClose(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    return at;
}

qsizetype offsetAfterReplace(qsizetype offset, qsizetype start, qsizetype removed,
                             qsizetype inserted)
{
    // Example: offset 10, with 3 characters at 2 replaced by 6. Since 2 + 3 <= 10, the offset
    // becomes 10 - 3 + 6 = 13.
    if (start + removed <= offset)
        return offset - removed + inserted;
    if (start >= offset)
        return offset;
    return start + inserted;
}

QString headMissingText()
{
    return QStringLiteral("The </head> tag is missing.\r\n"
                          "Please insert it before the <body> tag.\r\n"
                          "I can't continue without the <head></head> nest.");
}

} // namespace pagewick
