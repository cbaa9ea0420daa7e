#pragma once
// One kind of finding for every check that reads the page while the user types (tidy's
// diagnostics, the nesting check), so that one list can show them all, one layer can
// underline them, and one function keeps them at their places while the text is edited.

#include "validator/nestingcheck.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace pagewick {

class TextChanges;

enum class ProblemSeverity : unsigned char { Error, Warning, Info };

enum class ProblemSource : unsigned char {
    Nesting,       // the nesting check
    Tidy,          // tidy's errors and warnings
    Accessibility, // tidy's accessibility checks
};

struct Problem {
    ProblemSeverity severity = ProblemSeverity::Warning;
    ProblemSource source = ProblemSource::Tidy;
    // Where it is in the document text: offsets count characters of the exact text (a CR LF
    // is two). A problem of the page as a whole (tidy's "missing <!DOCTYPE>" has a place, but
    // a few of its notes have none) has line 0, column 0, offset 0 and length 0.
    qsizetype offset = 0;
    qsizetype length = 0;
    // The place of offset as the status bar counts: lines end at CR LF, LF or a lone CR, and
    // columns count the characters of the line from 1 as the edit control does (a character
    // outside the Basic Multilingual Plane takes two).
    int line = 0;
    int column = 0;
    QString message;

    bool hasPlace() const { return line > 0; }
    bool operator==(const Problem&) const = default;
};

// The nesting check's findings of text as problems: a tag closed across another is an error,
// an end tag that closes nothing and an element never closed are warnings. The range is the
// finding's tag.
QList<Problem> nestingProblems(QStringView text);

// Problems in document order: by offset, those without a place first; the order among equals
// is kept.
void sortProblems(QList<Problem>& problems);

// A character of the text as it stands now, by offset (from 0 to its size less one).
using CharacterAt = std::function<QChar(qsizetype)>;

// The problems of a text, moved into the text that changes made of it: a problem no change
// touches keeps its characters at their new offset and gets the line and column they stand
// at now; a problem whose characters a change replaced, or into whose range something was
// inserted, is dropped, since what it said may no longer hold. Problems without a place are
// kept as they are. The result is in document order. sizeNow and charactersNow give the text
// after the changes, which is read only next to each change (to tell whether a CR and an LF
// meet or part there) and, when a change took the line end before a problem, back to the
// start of the joined line: the cost is that of the problems and the changes, whatever the
// length of the text.
QList<Problem> moveProblems(const QList<Problem>& problems, const TextChanges& changes,
                            qsizetype sizeNow, const CharacterAt& charactersNow);
QList<Problem> moveProblems(const QList<Problem>& problems, const TextChanges& changes,
                            QStringView textNow);

} // namespace pagewick
