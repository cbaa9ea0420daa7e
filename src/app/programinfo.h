#pragma once
// The program's title, version and maker, as the splash and About windows show them.

namespace pagewick {

inline constexpr const char* kProgramTitle = "Pagewick";
inline constexpr const char* kMakerName = "Orvandel Entertainment";
// The build gives the version, from the one place it is kept (the top CMakeLists.txt).
inline constexpr int kVersionMajor = PAGEWICK_VERSION_MAJOR;
inline constexpr int kVersionMinor = PAGEWICK_VERSION_MINOR;
inline constexpr int kVersionRevision = PAGEWICK_VERSION_PATCH;

} // namespace pagewick
