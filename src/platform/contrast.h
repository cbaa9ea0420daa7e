#pragma once
// Colours drawn over a background the program does not choose: the desktop's palette may be
// light or dark. The program's own colours (the inserts', the syntax colours, the coloured
// captions) were chosen for white paper; on a dark background each keeps its hue and is made
// lighter until it reads. Contrast is measured as text needs it (WCAG 2.x: relative
// luminance of the linear sRGB channels, ratio (L1 + 0.05) / (L2 + 0.05)).

namespace pagewick {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Text reads at this ratio against its background, or more.
inline constexpr double kReadableContrast = 4.5;

// 0 for black, 1 for white.
double relativeLuminance(Rgb colour);
// From 1 (the same luminance) to 21 (black against white), whichever of the two is lighter.
double contrastRatio(Rgb a, Rgb b);
// A background from which black stands out more than white does.
bool isLightBackground(Rgb background);

// The colour itself when it reads against the background at `minimum`; otherwise the least
// mix of it with white (on a dark background) or with black (on a light one) that does. Such
// a mix keeps the hue. When even white or black falls short, that one.
Rgb readableOn(Rgb colour, Rgb background, double minimum = kReadableContrast);

// How a colour chosen for white paper is drawn on this background: as it is on a light
// background; on a dark one, black (the colour of plain text) becomes the palette's text
// colour and every other colour is made readable, keeping its hue.
Rgb shownColour(Rgb designed, Rgb background, Rgb plainText);

} // namespace pagewick
