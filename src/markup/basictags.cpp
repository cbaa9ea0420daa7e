/*
 * Builds the markup of the four small tag dialogs by joining fixed tag text with the caller's
 * field values. It also holds the fixed choice lists those dialogs offer. Each builder is
 * stateless and independent of the others. Each list is a function-local static built on its first
 * call and returned by reference, so a caller may keep the reference for as long as the program
 * runs.
 */
#include "markup/basictags.h"

namespace pagewick {

namespace {
// Puts the paragraph text on its own line between the opening and closing tags.
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

QString buildComment(const CommentFields& fields)
{
    return QStringLiteral("<!-- ") + fields.text + QStringLiteral(" -->");
}

QString buildRule(const RuleFields& fields)
{
    return QStringLiteral("<hr size=\"") + fields.size + QStringLiteral("\" style=\"color: ")
        + fields.colour + QStringLiteral("\">");
}

QString buildLink(const LinkFields& fields)
{
    return QStringLiteral("<a name=\"") + fields.anchorName + QStringLiteral("\" href=\"")
        + fields.urlType + fields.address + QStringLiteral("\" target=\"") + fields.target
        + QStringLiteral("\">") + fields.linkText + QStringLiteral("</a>");
}

QString buildParagraph(const ParagraphFields& fields)
{
    // Any kind other than Simple takes the preformatted branch, which leaves out align. The
    // default fields give "<pre style=\"color: Aqua\">", CR LF, the text, CR LF, "</pre>" and a
    // final CR LF.
    if (fields.kind == ParagraphKind::Simple)
        return QStringLiteral("<p align=\"") + fields.align + QStringLiteral("\" style=\"color: ")
            + fields.colour + QStringLiteral("\">") + kCrLf + fields.text + kCrLf
            + QStringLiteral("</p>");
    return QStringLiteral("<pre style=\"color: ") + fields.colour + QStringLiteral("\">") + kCrLf
        + fields.text + kCrLf + QStringLiteral("</pre>") + kCrLf;
}

const QStringList& linkTypes()
{
    static const QStringList types{
        QStringLiteral("http://"), QStringLiteral("https://"),  QStringLiteral("mailto:"),
        QStringLiteral("ftp://"),  QStringLiteral("file:///"),  QStringLiteral("gopher://"),
        QStringLiteral("news:"),   QStringLiteral("telnet://"), QStringLiteral("wais://"),
        QStringLiteral("#"),
    };
    return types;
}

const QStringList& linkTargets()
{
    static const QStringList targets{QStringLiteral("_blank"), QStringLiteral("_self"),
                                     QStringLiteral("_parent"), QStringLiteral("_top")};
    return targets;
}

const QStringList& paragraphAlignments()
{
    static const QStringList alignments{QStringLiteral("left"), QStringLiteral("center"),
                                        QStringLiteral("right")};
    return alignments;
}

} // namespace pagewick
