#pragma once
// The Validate command's precondition: a text this short cannot be an HTML page.

#include <QLatin1String>
#include <QString>

namespace pagewick {

inline constexpr qsizetype kValidateMinimumLength = 21;
inline constexpr QLatin1String kValidateTooSmallMessage{
    "Your document is too small for a HTML file..."};
inline constexpr QLatin1String kValidateTooSmallCaption{"Warning !"};

// True when the command must refuse: the text has 20 characters or fewer. The caller then
// shows kValidateTooSmallMessage with kValidateTooSmallCaption, the warning icon and OK.
inline bool isTooSmallToValidate(const QString& text)
{
    return text.size() < kValidateMinimumLength;
}

} // namespace pagewick
