/*
 * Tests the rollover helpers. The button span swaps a named image's src between two preloaded
 * Image objects, and the script declares and loads those objects. shortPictureName derives
 * variable names from picture paths, and defaultImageName turns a fraction into an image name.
 */
#include "markup/rollovermarkup.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// overName and outName become script variable names. outAddress is the picture shown at rest,
// written both as the img src and into the out object. overAddress is loaded into the over object.
RolloverFields example()
{
    RolloverFields f;
    f.overName = QStringLiteral("ver");
    f.outName = QStringLiteral("out");
    f.imageName = QStringLiteral("Image5");
    f.width = QStringLiteral("88");
    f.height = QStringLiteral("31");
    f.altText = QStringLiteral("Go");
    f.outAddress = QStringLiteral("A");
    f.overAddress = QStringLiteral("B");
    return f;
}

TEST(RolloverMarkup, ButtonIsOneLineShowingTheMouseOutPicture)
{
    EXPECT_EQ(buildRolloverButton(example()),
              QStringLiteral("<span onMouseOver=\"Image5.src=ver.src;\" "
                             "onMouseOut=\"Image5.src=out.src;\"><img src=\"A\" "
                             "name=\"Image5\" width=\"88\" height=\"31\" alt=\"Go\"></span>\r\n"));
    EXPECT_EQ(buildRolloverButton(RolloverFields()),
              QStringLiteral("<span onMouseOver=\".src=.src;\" onMouseOut=\".src=.src;\"><img "
                             "src=\"\" name=\"\" width=\"\" height=\"\" alt=\"\"></span>\r\n"));
}

TEST(RolloverMarkup, ScriptPreloadsBothPicturesInTenLines)
{
    const QString script = buildRolloverScript(example());
    EXPECT_EQ(script,
              QStringLiteral("\r\n"
                             "<script language=\"JavaScript\">\r\n"
                             "<!--\r\n"
                             "// Preloading images\r\n"
                             "var ver= new Image();\r\n"
                             "ver.src=\"B\";\r\n"
                             "var out= new Image();\r\n"
                             "out.src=\"A\";\r\n"
                             "//-->\r\n"
                             "</script>\r\n"));
}

TEST(RolloverMarkup, ShortNameIsTheThreeCharactersBeforeTheLastFour)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    // The three characters ending four before the end are kept: C:/web/over.gif drops .gif and
    // leaves ver. Shorter stems give fewer characters, and a path of four characters or fewer
    // gives an empty name.
    const Case cases[] = {
        {"C:/web/over.gif", "ver"},
        {"/home/u/b1.gif", "/b1"},
        {"x/a.PNG", "x/a"},
        {"/a.gif", "/a"},
        {"a.gif", "a"},
        {".gif", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shortPictureName(QLatin1String(c.path)), QLatin1String(c.expected)) << c.path;
}

TEST(RolloverMarkup, DefaultImageNameTakesTheWholePartOfAThousandth)
{
    EXPECT_EQ(defaultImageName(0.0), QStringLiteral("Image0"));
    // The fraction is multiplied by a thousand and the whole part kept: 0.0059 gives 5.9, written
    // as 5, and 0.7055 gives 705.5, written as 705.
    EXPECT_EQ(defaultImageName(0.0059), QStringLiteral("Image5"));
    EXPECT_EQ(defaultImageName(0.7055), QStringLiteral("Image705"));
    EXPECT_EQ(defaultImageName(0.99999), QStringLiteral("Image999"));
    EXPECT_EQ(defaultImageName(1.0), QStringLiteral("Image999")); // kept within 0..999
}

} // namespace
} // namespace pagewick
