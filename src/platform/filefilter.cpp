#include "filefilter.h"

namespace pagewick {

QList<FilterEntry> parseFilter(const QString& filter)
{
    const QStringList items = filter.split(QLatin1Char('|'));
    QList<FilterEntry> entries;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2)
        entries.append({items[i], items[i + 1]});
    return entries;
}

QStringList qtNameFilters(const QString& filter)
{
    QStringList out;
    for (const FilterEntry& e : parseFilter(filter)) {
        // Qt reads the patterns from the last parentheses of each entry; descriptions such as
        // "All Files(*.*)" already carry them, others get them appended.
        const QString tail = QLatin1Char('(') + e.pattern + QLatin1Char(')');
        if (e.description.endsWith(tail))
            out << e.description;
        else
            out << e.description + QLatin1String(" (") + e.pattern + QLatin1Char(')');
    }
    return out;
}

} // namespace pagewick
