/*
 * Tests the head-tag helpers and the style block builder. findHeadClose gives the offset of the
 * first </head> in any letter case, or no value. offsetAfterReplace moves that offset in step with
 * a text edit. buildStyleBlock writes a 14-line block whose property lines always come in one
 * fixed order, whatever their values.
 */
#include "markup/headtag.h"
#include "markup/stylemarkup.h"
#include "support/qtprinters.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

TEST(HeadTag, FindsTheFirstClosingHeadTagInAnyCase)
{
    struct Case {
        const char* text;
        std::optional<qsizetype> expected;
    };
    // A closing tag with whitespace before its > is not found, so only the exact seven characters
    // match.
    const Case cases[] = {
        {"<html><head></head><body>", 12},
        {"<HTML><HEAD></HEAD>", 12},
        {"<Head></hEaD>", 6},
        {"</head>rest", 0},
        {"a</head>b</head>", 1},
        {"<head></head \r\n>", {}},
        {"<head><body>", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findHeadClose(QLatin1String(c.text)), c.expected) << c.text;

    // Offsets count the exact text: a CR LF is two characters.
    EXPECT_EQ(findHeadClose(QStringLiteral("<head>\r\n\r\n</head>")), 10);
}

TEST(HeadTag, MissingTagMessageHasThreeLinesJoinedByCrLf)
{
    EXPECT_EQ(headMissingText(),
              QStringLiteral("The </head> tag is missing.\r\n"
                             "Please insert it before the <body> tag.\r\n"
                             "I can't continue without the <head></head> "
                             "nest."));
    EXPECT_EQ(kHeadMissingCaption, QStringLiteral("Tag missing !"));
}

TEST(HeadTag, OffsetFollowsAReplacementBeforeItAndStaysForOneAfterIt)
{
    struct Case {
        const char* what;
        qsizetype start, removed, inserted, expected;
    };
    // The tag stands at offset 10.
    const Case cases[] = {
        {"insert before", 3, 0, 5, 15},     {"insert right at it", 10, 0, 5, 15},
        {"replace before", 2, 4, 5, 11},    {"replace up to it", 6, 4, 2, 8},
        {"insert after", 12, 0, 5, 10},     {"replace after", 12, 3, 5, 10},
        {"replace across it", 8, 5, 4, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offsetAfterReplace(10, c.start, c.removed, c.inserted), c.expected) << c.what;
}

// Builds the expected block: a leading CR LF, the style tag, a blank line, the selector line, each
// property indented seven spaces, the brace indented the same, a blank line and the closing tag,
// every line ending in CR LF.
QString block(const QString& selector, const QStringList& properties)
{
    QString text = QStringLiteral("\r\n<style type=\"text/css\">\r\n\r\n") + selector
        + QStringLiteral(" {\r\n");
    for (const QString& p : properties)
        text += QStringLiteral("       ") + p + QStringLiteral("\r\n");
    return text + QStringLiteral("       }\r\n\r\n</style>\r\n");
}

TEST(StyleMarkup, DefaultsGiveFourteenLinesInTheFixedPropertyOrder)
{
    // Only the font family is set; the rest shows the defaults: medium size, Aqua text,
    // transparent background, no decoration, normal weight and style.
    StyleFields f;
    f.fontFamily = QStringLiteral("DejaVu Sans");
    const QString text = buildStyleBlock(f);
    EXPECT_EQ(text,
              block(QString(),
                    {"font-size: medium;", "color: Aqua;", "background: transparent;",
                     "font-family: DejaVu Sans;", "text-decoration: none;", "font-weight: normal;",
                     "font-style: normal;"}));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.takeLast(), QString()); // every line ends in CR LF
    EXPECT_EQ(lines.size(), 14);
    // An empty selector leaves a single space before the brace; index 3 follows the empty piece
    // before the leading CR LF, the style tag and the blank line.
    EXPECT_EQ(lines[3], QStringLiteral(" {"));
}

TEST(StyleMarkup, EachSizeAndBackgroundKindWritesItsOwnLine)
{
    struct Case {
        const char* what;
        StyleFields fields;
        QString sizeLine;
        QString backgroundLine;
    };
    // A custom size joins number and unit with nothing between, as 12px shows; with the default
    // number and unit the line reads font-size: pt;.
    StyleFields custom;
    custom.sizeKind = FontSizeKind::Custom;
    custom.customNumber = QStringLiteral("12");
    custom.customUnit = QStringLiteral("px");
    custom.namedSize = QStringLiteral("large"); // not used for a custom size
    StyleFields emptyCustom;
    emptyCustom.sizeKind = FontSizeKind::Custom;
    StyleFields colour;
    colour.background = StyleBackground::Colour;
    colour.backgroundColour = QStringLiteral("Navy");
    StyleFields image;
    image.background = StyleBackground::Image;
    image.backgroundImage = QStringLiteral("C:/web/bg.gif");
    // Each background kind uses its own property name, and only the image path is written inside
    // double quotes.
    const Case cases[] = {
        {"custom size", custom, "font-size: 12px;", "background: transparent;"},
        {"empty custom size", emptyCustom, "font-size: pt;", "background: transparent;"},
        {"colour", colour, "font-size: medium;", "background-color: Navy;"},
        {"image", image, "font-size: medium;", "background-image: \"C:/web/bg.gif\";"},
    };
    for (const Case& c : cases) {
        const QStringList lines = buildStyleBlock(c.fields).split(QStringLiteral("\r\n"));
        // Index 4 is the size line and 6 the background line, with the size, colour and background
        // lines coming first among the properties.
        EXPECT_EQ(lines[4], QStringLiteral("       ") + c.sizeLine) << c.what;
        EXPECT_EQ(lines[6], QStringLiteral("       ") + c.backgroundLine) << c.what;
    }
}

TEST(StyleMarkup, EveryListValueIsWrittenAsChosen)
{
    StyleFields f;
    f.selector = QStringLiteral(".note");
    f.weight = QStringLiteral("bold");
    f.style = QStringLiteral("italic");
    f.decoration = QStringLiteral("line-through");
    f.fontFamily = QStringLiteral("Liberation Serif");
    f.textColour = QStringLiteral("Maroon");
    EXPECT_EQ(buildStyleBlock(f),
              block(QStringLiteral(".note"),
                    {"font-size: medium;", "color: Maroon;", "background: transparent;",
                     "font-family: Liberation Serif;", "text-decoration: line-through;",
                     "font-weight: bold;", "font-style: italic;"}));
}

} // namespace
} // namespace pagewick
