#pragma once
// The nesting check: one pass over the document text that follows HTML's elements as a
// browser opens and closes them, and says where the markup goes wrong: an end tag that
// closes nothing, an element closed while another opened inside it is still open, and an
// element never closed. Unlike the validator's counts it sees order, and it knows the end
// tags that HTML lets the author leave out.

#include <QList>
#include <QString>
#include <QStringView>

namespace pagewick {

enum class NestingProblem {
    UnopenedEndTag,  // "</div> closes nothing"
    CrossedElement,  // "</b> closes <b> opened at 12:5 while <i> opened at 12:8 is still open"
    UnclosedElement, // "<table> opened at 40:1 is never closed"
};

// One tag in the document text. Offsets count characters of the exact text (a CR LF is two);
// lines end at CR LF, LF or a lone CR; columns count characters from 1 (a surrogate pair is
// one character).
struct TagPlace {
    QString name;         // in lower case
    bool endTag = false;  // "</name>" rather than "<name>"
    qsizetype offset = 0; // of its "<"
    qsizetype length = 0; // through its ">"
    int line = 0;
    int column = 0;

    bool operator==(const TagPlace&) const = default;
};

struct NestingFinding {
    NestingProblem problem = NestingProblem::UnopenedEndTag;
    // Where the problem is: the end tag that closes nothing, the tag that closes an element
    // across another (an end tag, or a start tag that closes an element implicitly), the
    // start tag of the element never closed.
    TagPlace tag;
    // CrossedElement only: the start tag of the element that the tag closes, and that of the
    // element opened inside it that is still open.
    TagPlace closed;
    TagPlace stillOpen;

    bool operator==(const NestingFinding&) const = default;
};

// The findings in document order (by the offset of their tag). A well-nested page gets none.
QList<NestingFinding> checkNesting(QStringView text);

// The finding as the user reads it, e.g. "</div> closes nothing".
QString findingMessage(const NestingFinding& finding);

} // namespace pagewick
