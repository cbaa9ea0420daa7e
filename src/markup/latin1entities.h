#pragma once
// The HTML 4 entity names of the Latin-1 signs and letters U+00A1 to U+00FF ("iexcl" to
// "yuml"), without the "&" and ";" around them.

#include <QLatin1String>

namespace pagewick {

inline constexpr char16_t kFirstLatin1Entity = 0xA1;
inline constexpr char16_t kLastLatin1Entity = 0xFF;

// The name for c in kFirstLatin1Entity..kLastLatin1Entity.
QLatin1String latin1EntityName(char16_t c);

} // namespace pagewick
