#include "platform/contrast.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace pagewick;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
// Backgrounds of dark palettes, from near black to a mid grey, and a dark blue.
constexpr Rgb kDarkBackgrounds[] = {{18, 18, 18}, {42, 42, 42}, {53, 53, 53}, {25, 30, 60}};

// The hue in degrees (HSV), or -1 for a grey, which has none.
double hueOf(Rgb c)
{
    const int high = std::max({c.red, c.green, c.blue});
    const int low = std::min({c.red, c.green, c.blue});
    if (high == low)
        return -1;
    const double d = high - low;
    double h = 0;
    if (high == c.red)
        h = std::fmod((c.green - c.blue) / d, 6.0);
    else if (high == c.green)
        h = (c.blue - c.red) / d + 2;
    else
        h = (c.red - c.green) / d + 4;
    return h < 0 ? h * 60 + 360 : h * 60;
}

double hueDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

} // namespace

TEST(Contrast, RatiosAsTextContrastIsMeasured)
{
    struct Case {
        Rgb a, b;
        double ratio;
    };
    const Case cases[] = {
        {kBlack, kWhite, 21.0},
        {kWhite, kBlack, 21.0}, // whichever is lighter
        {kWhite, kWhite, 1.0},
        {{0x76, 0x76, 0x76}, kWhite, 4.54}, // the lightest grey that passes on white
        {{0x77, 0x77, 0x77}, kWhite, 4.48}, // and the first that fails
        {{255, 0, 0}, kWhite, 4.00},
        {{0, 0, 255}, kWhite, 8.59},
        {{0, 0, 255}, {53, 53, 53}, 1.43},
        {{255, 109, 29}, {42, 42, 42}, 5.10}, // orange reads on dark grey as it is
    };
    for (const Case& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01)
            << c.a.red << "," << c.a.green << "," << c.a.blue << " on " << c.b.red << ","
            << c.b.green << "," << c.b.blue;
}

TEST(Contrast, ReadableColoursKeepTheirHueAndGoNoFurtherThanNeeded)
{
    // The program's own colours: inserts, syntax colours, captions.
    const Rgb colours[] = {{0, 0, 255},   {40, 40, 254},   {255, 109, 29}, {190, 2, 202},
                           {92, 141, 7},  {255, 0, 0},     {0, 64, 128},   {165, 156, 5},
                           {189, 91, 3},  {6, 109, 152},   {26, 26, 166},  {153, 69, 0},
                           {26, 122, 26}, {128, 128, 128}, {160, 32, 122}, {192, 0, 0}};
    for (const Rgb background : kDarkBackgrounds) {
        for (const Rgb colour : colours) {
            const Rgb shown = readableOn(colour, background);
            const double ratio = contrastRatio(shown, background);
            SCOPED_TRACE(testing::Message()
                         << colour.red << "," << colour.green << "," << colour.blue << " on "
                         << background.red << "," << background.green << "," << background.blue
                         << " -> " << shown.red << "," << shown.green << "," << shown.blue);
            EXPECT_GE(ratio, kReadableContrast);
            if (!(shown == colour)) {
                EXPECT_LT(ratio, kReadableContrast + 0.2) << "lightened more than needed";
            }
            if (hueOf(colour) < 0)
                EXPECT_LT(hueOf(shown), 0) << "a grey stays grey";
            else
                EXPECT_LT(hueDistance(hueOf(shown), hueOf(colour)), 3.0) << "the hue moved";
        }
    }
}

TEST(Contrast, ColoursThatReadAlreadyAndLightBackgroundsChangeNothing)
{
    // Readable as they are: kept exactly.
    EXPECT_EQ(readableOn({255, 255, 192}, {42, 42, 42}), (Rgb{255, 255, 192}));
    EXPECT_EQ(readableOn({0, 0, 255}, kWhite), (Rgb{0, 0, 255}));
    // On a light background the colours stay as they were chosen, even the ones that read
    // poorly there: the light look is the program's own.
    for (const Rgb background : {kWhite, Rgb{240, 240, 240}, Rgb{224, 224, 224}})
        for (const Rgb colour : {Rgb{255, 109, 29}, Rgb{0, 255, 0}, kBlack})
            EXPECT_EQ(shownColour(colour, background, kBlack), colour);
}

TEST(Contrast, OnADarkBackgroundBlackIsThePalettesTextColour)
{
    const Rgb text{230, 230, 230};
    EXPECT_EQ(shownColour(kBlack, {42, 42, 42}, text), text);
    EXPECT_EQ(shownColour({255, 109, 29}, {42, 42, 42}, text), (Rgb{255, 109, 29}));
    const Rgb shown = shownColour({0, 0, 255}, {42, 42, 42}, text);
    EXPECT_FALSE(shown == (Rgb{0, 0, 255})) << "blue on dark grey reads poorly";
    EXPECT_GE(contrastRatio(shown, {42, 42, 42}), kReadableContrast);
}

TEST(Contrast, WhenNothingReadsTheFurthestColourIsTaken)
{
    // A mid grey background: asking for more than white can give returns white.
    EXPECT_EQ(readableOn({0, 0, 255}, {100, 100, 100}, 10.0), kWhite);
    EXPECT_EQ(readableOn({255, 0, 0}, {200, 200, 200}, 18.0), kBlack);
}
