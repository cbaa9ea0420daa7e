#pragma once
#include <QString>
#include <QStringList>

namespace pagewick {

// One entry of a "desc|pattern|desc|pattern" filter.
struct FilterEntry {
    QString description;
    QString pattern;
};

QList<FilterEntry> parseFilter(const QString& filter);

// The filter in the form Qt's file dialogs take ("desc (pattern);;..."), one string per entry.
QStringList qtNameFilters(const QString& filter);

} // namespace pagewick
