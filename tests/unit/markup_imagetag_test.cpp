/*
 * Tests buildImageTag, which always writes alt, src, width and height in that order, quoted even
 * when empty. It then adds align, border and the vspace/hspace pair only for the groups whose flag
 * is on. Default field values show what a switched-on group writes when untouched: align Top,
 * border 0 and spacing 5.
 */
#include "markup/imagetag.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

TEST(ImageTag, WritesAltSrcWidthHeightThenOnlyTheGroupsSwitchedOn)
{
    struct Case {
        const char* what;
        ImageFields settings;
        const char* tag;
    };
    ImageFields picked;
    picked.source = QStringLiteral("C:/pics/logo.gif");
    picked.width = QStringLiteral("120");
    picked.height = QStringLiteral("60");
    picked.altText = QStringLiteral("Our logo");
    ImageFields allOn;
    // Only the flags are set, so each group writes its default value.
    allOn.alignOn = allOn.borderOn = allOn.distanceOn = true;
    ImageFields distanceOnly;
    distanceOnly.distanceOn = true;
    ImageFields alignAndBorder = picked;
    alignAndBorder.alignOn = alignAndBorder.borderOn = true;
    alignAndBorder.align = QStringLiteral("Right");
    alignAndBorder.border = QStringLiteral("2");
    ImageFields typed; // values go in as typed, odd ones included
    typed.source = QStringLiteral("a b.png");
    typed.width = QStringLiteral("50%");
    typed.distanceOn = true;
    // An empty vspace still writes vspace="", and %1 comes out unchanged, so no argument
    // substitution runs over the typed values.
    typed.vspace = QString();
    typed.hspace = QStringLiteral("%1");

    const Case cases[] = {
        {"right after opening", ImageFields{}, R"(<img alt="" src="" width="" height="">)"},
        {"every group on", allOn,
         R"(<img alt="" src="" width="" height="" align="Top" border="0" vspace="5" hspace="5">)"},
        {"only the distance", distanceOnly,
         R"(<img alt="" src="" width="" height="" vspace="5" hspace="5">)"},
        {"a picked picture", picked,
         R"(<img alt="Our logo" src="C:/pics/logo.gif" width="120" height="60">)"},
        {"align and border", alignAndBorder,
         R"(<img alt="Our logo" src="C:/pics/logo.gif" width="120" height="60" align="Right" border="2">)"},
        {"typed values", typed,
         R"(<img alt="" src="a b.png" width="50%" height="" vspace="" hspace="%1">)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildImageTag(c.settings), QString::fromLatin1(c.tag)) << c.what;
}

} // namespace
} // namespace pagewick
