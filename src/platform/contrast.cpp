#include "platform/contrast.h"

#include <algorithm>
#include <cmath>

namespace pagewick {

namespace {

double linear(int channel)
{
    const double c = std::clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Each channel moved the share `t` of its way towards `end` (0 or 255). Every channel's
// distance to `end` shrinks by the same factor, so the hue stays.
Rgb mix(Rgb colour, int end, double t)
{
    const auto towards
        = [end, t](int c) { return static_cast<int>(std::lround(c + (end - c) * t)); };
    return {towards(colour.red), towards(colour.green), towards(colour.blue)};
}

} // namespace

double relativeLuminance(Rgb colour)
{
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green)
        + 0.0722 * linear(colour.blue);
}

double contrastRatio(Rgb a, Rgb b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLightBackground(Rgb background)
{
    return contrastRatio(background, Rgb{0, 0, 0}) >= contrastRatio(background, Rgb{255, 255, 255});
}

Rgb readableOn(Rgb colour, Rgb background, double minimum)
{
    if (contrastRatio(colour, background) >= minimum)
        return colour;
    const int end = isLightBackground(background) ? 0 : 255;
    if (contrastRatio(mix(colour, end, 1.0), background) < minimum)
        return mix(colour, end, 1.0);
    // The contrast grows with the share of the mix: the least share that reads.
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 20; ++step) {
        const double middle = (low + high) / 2;
        if (contrastRatio(mix(colour, end, middle), background) >= minimum)
            high = middle;
        else
            low = middle;
    }
    return mix(colour, end, high);
}

Rgb shownColour(Rgb designed, Rgb background, Rgb plainText)
{
    if (isLightBackground(background))
        return designed;
    if (designed == Rgb{0, 0, 0})
        return plainText;
    return readableOn(designed, background);
}

} // namespace pagewick
