#pragma once
// The counting rule behind every validator check.

#include "validator/progresssink.h"

#include <QList>
#include <QStringList>
#include <QStringView>

namespace pagewick {

// Counts, for each form, its occurrences starting at every position of the text. Letter case
// of the text is ignored the way HTML ignores it in tag names: only the ASCII letters A-Z are
// taken as a-z, so no other character (the Kelvin sign, a dotted capital I, a full-width "<")
// ever stands in for an ASCII one. Forms are given in lower case. Overlapping occurrences all
// count, and a form that would run past the end of the text does not match. An empty form
// matches at every position.
//
// Progress: maximum n and value 0 first, then the value at every kProgressStride characters
// and finally n. The scan only stops at characters that can begin a form, so it costs about
// one pass over memory per call.
QList<qsizetype> countForms(QStringView text, const QStringList& forms, ProgressSink& progress);

// How often countForms() reports progress, in characters.
inline constexpr qsizetype kProgressStride = qsizetype(1) << 16;

} // namespace pagewick
