#pragma once
// Readable failure messages for the converter's tests: strings print as text, not bytes.

#include <QString>
#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
