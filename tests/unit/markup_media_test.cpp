/*
 * Tests the four media builders on filled and empty field sets. The object and video-image
 * builders each give a single tag with no line end. buildFlashMovie gives six lines joined by CR
 * LF with no final break, leaving codebase, width and height unquoted. buildShockwaveMovie gives
 * four lines, each ending in CR LF, with every value quoted. Empty fields keep their attributes
 * with empty values.
 */
#include "markup/mediamarkup.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

TEST(ActiveXObject, WritesClassIdAndControlFileQuoted)
{
    // Empty braces give default fields; as the next call shows, the first field is the class id
    // and the second the control file.
    EXPECT_EQ(buildActiveXObject({}), R"(<object classid="" codebase=""></object>)");
    EXPECT_EQ(buildActiveXObject({QStringLiteral("clsid:8856F961-340A-11D0-A96B-00C04FD705A2"),
                                  QStringLiteral("C:/ocx/grid.ocx")}),
              R"(<object classid="clsid:8856F961-340A-11D0-A96B-00C04FD705A2" )"
              R"(codebase="C:/ocx/grid.ocx"></object>)");
}

TEST(AviImage, WritesTheSizeOnlyWhenTheScaleIsOn)
{
    struct Case {
        const char* what;
        AviFields fields;
        const char* tag;
    };
    // loops is left untouched here, and the expected tags show it written as -1.
    AviFields defaults;
    defaults.defaultPicture = QStringLiteral("p.gif");
    defaults.movieFile = QStringLiteral("C:/movies/a.avi");
    AviFields emptyScale = defaults;
    emptyScale.scaleOn = true;
    AviFields scaled = defaults;
    scaled.scaleOn = true;
    scaled.width = QStringLiteral("320");
    scaled.height = QStringLiteral("240");
    scaled.loops = QStringLiteral("3");
    AviFields sizeButScaleOff = scaled; // typed sizes stay out while the scale is off
    sizeButScaleOff.scaleOn = false;

    // Attribute order is src, dynsrc, then width and height only while scaleOn is set, then loop
    // last; an enabled scale with empty boxes still writes width="" and height="".
    const Case cases[] = {
        {"empty", AviFields{}, R"(<img src="" dynsrc="" loop="-1">)"},
        {"defaults", defaults, R"(<img src="p.gif" dynsrc="C:/movies/a.avi" loop="-1">)"},
        {"scale on, empty boxes", emptyScale,
         R"(<img src="p.gif" dynsrc="C:/movies/a.avi" width="" height="" loop="-1">)"},
        {"scale on", scaled,
         R"(<img src="p.gif" dynsrc="C:/movies/a.avi" width="320" height="240" loop="3">)"},
        {"scale off", sizeButScaleOff, R"(<img src="p.gif" dynsrc="C:/movies/a.avi" loop="3">)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildAviImage(c.fields), QString::fromLatin1(c.tag)) << c.what;
}

TEST(FlashMovie, IsSixLinesWithUnquotedCodebaseAndSizeAndNoFinalBreak)
{
    // Fields in order: class id, movie file, width, height.
    const MovieFields fields{QStringLiteral("clsid:D27CDB6E-AE6D-11cf-96B8-444553540000"),
                             QStringLiteral("intro.swf"), QStringLiteral("400"),
                             QStringLiteral("300")};
    EXPECT_EQ(buildFlashMovie(fields),
              "<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" "
              "codebase=http://active.macromedia.com/flash2/cabs/swflash.cab#version=4,0,0,0>\r\n"
              "<param name=movie value=\"intro.swf\">\r\n"
              "<PARAM NAME=quality VALUE=high>\r\n"
              "<PARAM NAME=devicefont VALUE=true>\r\n"
              "<embed src=\"intro.swf\" width=400 height=300 quality=high devicefont=true "
              "type=\"application/x-shockwave-flash\" pluginspage=\"http://www.macromedia.com/"
              "shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash\"></embed>\r\n"
              "</object>");
    // Only fragments are checked for empty fields; the unquoted width and height leave nothing
    // after their equals signs.
    const QString empty = buildFlashMovie({});
    EXPECT_TRUE(empty.startsWith("<object classid=\"\" codebase=http://")) << empty.toStdString();
    EXPECT_TRUE(empty.contains("<embed src=\"\" width= height= quality=high"))
        << empty.toStdString();
    EXPECT_TRUE(empty.endsWith("</embed>\r\n</object>")) << empty.toStdString();
}

TEST(ShockwaveMovie, IsFourQuotedLinesEachEndingInCrLf)
{
    const MovieFields fields{QStringLiteral("clsid:166B1BCA-3F9C-11CF-8075-444553540000"),
                             QStringLiteral("game.dcr"), QStringLiteral("640"),
                             QStringLiteral("480")};
    EXPECT_EQ(buildShockwaveMovie(fields),
              "<object classid=\"clsid:166B1BCA-3F9C-11CF-8075-444553540000\" "
              "codebase=\"http://download.macromedia.com/pub/shockwave/cabs/director/"
              "sw.cab#version=7,0,0,0\" width=\"640\" height=\"480\">\r\n"
              "<param name=\"src\" value=\"game.dcr\">\r\n"
              "<embed src=\"game.dcr\" pluginspage=\"http://www.macromedia.com/shockwave/"
              "download/\" width=\"640\" height=\"480\"></embed>\r\n"
              "</object>\r\n");
    const QString empty = buildShockwaveMovie({});
    EXPECT_TRUE(empty.contains("sw.cab#version=7,0,0,0\" width=\"\" height=\"\">\r\n"))
        << empty.toStdString();
    // With the last CR LF at the very end, four pairs mean exactly four lines even when every
    // field is empty.
    EXPECT_EQ(empty.count("\r\n"), 4);
    EXPECT_TRUE(empty.endsWith("</object>\r\n"));
}

} // namespace
} // namespace pagewick
