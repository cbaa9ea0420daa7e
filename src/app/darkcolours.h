#pragma once
// The dark look that --dark asks for: the Fusion style, which draws with the palette it is
// given, and a dark palette. The desktop's own dark palette, where it reaches Qt programs,
// needs nothing of this: the editor reads its colours from whichever palette is in force.

#include <QPalette>

namespace pagewick {

QPalette darkPalette();
// Applies both to the whole application; call it once the application object exists.
void useDarkColours();

} // namespace pagewick
