#pragma once
// The quoted attribute the tag dialogs write: a space, the name, "=" and the value in double
// quotes, the value exactly as given.

#include <QString>

namespace pagewick {

inline QString quotedAttribute(const char* name, const QString& value)
{
    // One pass over the pattern: a "%1" inside the value stays as typed.
    return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), value);
}

} // namespace pagewick
