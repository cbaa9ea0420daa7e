#pragma once
// The program's title, version and maker, as the splash and About windows show them.

namespace pagewick {

inline constexpr const char* kProgramTitle = "Pagewick";
inline constexpr const char* kMakerName = "Orvandel Entertainment";
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 0;
inline constexpr int kVersionRevision = 0;

} // namespace pagewick
