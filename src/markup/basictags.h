#pragma once
// The markup of the four small tag dialogs: a comment, a horizontal rule, a link and a
// paragraph. Every field is the text of a control, taken as typed: nothing is trimmed,
// escaped or checked, so quotes and markup in a field go into the page unchanged. A struct
// built with no arguments holds the dialog's defaults.

#include <QString>
#include <QStringList>

namespace pagewick {

struct CommentFields {
    QString text;
};

struct RuleFields {
    QString size = QStringLiteral("2");
    QString colour = QStringLiteral("Black");
};

struct LinkFields {
    QString anchorName;
    QString urlType = QStringLiteral("http://");
    QString address;
    QString target = QStringLiteral("_blank");
    QString linkText;
};

enum class ParagraphKind { Simple, Preformatted };

struct ParagraphFields {
    ParagraphKind kind = ParagraphKind::Preformatted;
    QString align = QStringLiteral("left"); // written only for a simple paragraph
    QString colour = QStringLiteral("Aqua");
    QString text;
};

// "<!-- " text " -->"; the text's own line breaks stay where they are.
QString buildComment(const CommentFields& fields);
// <hr size="size" style="color: colour">
QString buildRule(const RuleFields& fields);
// <a name="…" href="type+address" target="…">text</a>, every attribute written even when
// empty; the address follows its type with nothing between them.
QString buildLink(const LinkFields& fields);
// A simple paragraph ends at "</p>"; a preformatted one ends with CR LF after "</pre>".
QString buildParagraph(const ParagraphFields& fields);

// The choices of the link and paragraph dialogs' lists, in the order shown.
const QStringList& linkTypes();
const QStringList& linkTargets();
const QStringList& paragraphAlignments();

} // namespace pagewick
