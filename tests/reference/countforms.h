#pragma once
// The validator's counting rule spelled out position by position, as slowly and plainly as
// possible, for checking the fast counter against it (unit tests and the fuzzer).

#include <QList>
#include <QString>
#include <QStringList>

#include "validator/checks.h"

namespace pagewick {

// Letter case is compared the way QString::toLower compares ASCII; other characters are
// taken as they stand, because tag names are ASCII: toLower would turn the Kelvin sign into
// "k".
inline QList<qsizetype> referenceCount(const QString& text, const QStringList& forms)
{
    QList<qsizetype> counts(forms.size(), 0);
    for (qsizetype p = 0; p < text.size(); ++p) {
        for (qsizetype f = 0; f < forms.size(); ++f) {
            const QString& form = forms[f];
            if (p + form.size() > text.size())
                continue;
            bool same = true;
            for (qsizetype k = 0; k < form.size() && same; ++k) {
                const QChar c = text[p + k];
                const QChar lowered = c.unicode() < 128 ? c.toLower() : c;
                same = lowered == form[k];
            }
            if (same)
                ++counts[f];
        }
    }
    return counts;
}

// Every form the fifteen checks count.
inline QStringList allCheckForms()
{
    QStringList forms{QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<!--"),
                      QStringLiteral("-->")};
    QStringList names{QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("title"),
                      QStringLiteral("body")};
    for (const PairedTagGroup& group : pairedTagGroups())
        names << group.elements;
    for (const QString& t : names)
        forms << "<" + t + ">"
              << "<" + t + " "
              << "</" + t + ">";
    return forms;
}

} // namespace pagewick
