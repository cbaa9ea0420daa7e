// Every markup builder, with any text in every field: nothing crashes, every field is
// written into the markup exactly as typed, a table has one placeholder a cell, and the
// closing head tag is found where a plain search finds it.
#include "fuzzinput.h"
#include "markup/basictags.h"
#include "markup/headtag.h"
#include "markup/imagetag.h"
#include "markup/mediamarkup.h"
#include "markup/rollovermarkup.h"
#include "markup/stylemarkup.h"
#include "markup/tablemarkup.h"

#include <QStringList>

using namespace pagewick;

namespace {

// Fails with the builder's name as its message once a field is not a substring of the markup; only
// presence is checked, so an empty field always passes.
void expectFields(const QString& markup, const QStringList& fields, const char* builder)
{
    for (const QString& field : fields)
        if (!markup.contains(field))
            fuzz::fail(builder);
}

// The first "</head>" in any letter case, the slow way.
std::optional<qsizetype> plainHeadClose(const QString& text)
{
    static const QString tag = QStringLiteral("</head>");
    // Each start from which seven characters remain is tried, so a text shorter than the tag
    // yields no position.
    for (qsizetype i = 0; i + tag.size() <= text.size(); ++i) {
        bool same = true;
        for (qsizetype k = 0; k < tag.size() && same; ++k) {
            const QChar c = text[i + k];
            // Only ASCII characters are lowered before comparing, so "</HeAd>" matches while a
            // non-ASCII character never stands for a tag letter.
            same = (c.unicode() < 128 ? c.toLower() : c) == tag[k];
        }
        if (same)
            return i;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    // The reads follow a fixed order (eight fields of up to 40 characters, three flags, then the
    // rest), so reordering them changes what each stored corpus input exercises.
    QStringList f;
    for (int i = 0; i < 8; ++i)
        f << in.text(40);
    const bool a = in.flag();
    const bool b = in.flag();
    const bool c = in.flag();
    const QString rest = in.rest();

    expectFields(buildComment({f[0]}), {f[0]}, "comment");
    expectFields(buildRule({f[0], f[1]}), {f[0], f[1]}, "rule");
    // The second and third fields are expected back to back in the link markup.
    expectFields(buildLink({f[0], f[1], f[2], f[3], f[4]}), {f[0], f[1] + f[2], f[3], f[4]},
                 "link");
    const ParagraphFields paragraph{a ? ParagraphKind::Simple : ParagraphKind::Preformatted, f[0],
                                    f[1], f[2]};
    // A preformatted paragraph is not required to contain the first field.
    expectFields(buildParagraph(paragraph),
                 a ? QStringList{f[0], f[1], f[2]} : QStringList{f[1], f[2]}, "paragraph");

    // Rows and cells run from 0 to 5; with either at 0 the placeholder count below asks for none.
    const int rows = in.byte() % 6;
    const int cells = in.byte() % 6;
    const TableFields table{rows, cells, f[0],
                            f[1], f[2],  b ? TableBackground::Image : TableBackground::Colour,
                            f[3], f[4]};
    const QString tableMarkup = buildTable(table);
    // The image background expects the fifth field, the colour background the fourth.
    expectFields(tableMarkup, {f[0], f[1], f[2], b ? f[4] : f[3]}, "table");
    // At least one placeholder a cell, not exactly one, since a field may itself contain the
    // placeholder text; 2 rows of 3 cells need 6.
    if (tableMarkup.count(QStringLiteral(" Enter your code here\r\n")) < rows * cells)
        fuzz::fail("a table cell has no placeholder");
    CellFields cell;
    cell.align = f[0];
    cell.valign = f[1];
    cell.background = b ? TableBackground::Image : TableBackground::Colour;
    cell.colour = f[2];
    cell.image = f[3];
    cell.colspanOn = a;
    cell.colspan = f[4];
    cell.rowspanOn = c;
    cell.rowspan = f[5];
    // The cell builder and the two number readers are only run; their results are not checked.
    buildCellAttributes(cell);
    wholeNumber16(rest);
    leadingNumber(rest);

    StyleFields style;
    style.selector = f[0];
    style.sizeKind = a ? FontSizeKind::Custom : FontSizeKind::Named;
    style.customNumber = f[1];
    style.fontFamily = f[2];
    style.background = b ? StyleBackground::Image : StyleBackground::Colour;
    style.backgroundImage = f[3];
    // Both background fields hold the same text, so the expectation holds whichever background the
    // flag picks.
    style.backgroundColour = f[3];
    expectFields(buildStyleBlock(style), {f[0], f[2], f[3]}, "style block");

    const RolloverFields rollover{
        f[0], f[1], f[2], f[3], f[4], f[5], shortPictureName(f[6]), shortPictureName(f[7])};
    expectFields(buildRolloverButton(rollover), {f[1], f[2], f[3], f[4], f[5]}, "rollover button");
    expectFields(buildRolloverScript(rollover), {f[0], f[1]}, "rollover script");

    ImageFields image;
    image.source = f[0];
    image.width = f[1];
    image.height = f[2];
    image.altText = f[3];
    image.distanceOn = a;
    image.alignOn = b;
    image.borderOn = c;
    expectFields(buildImageTag(image), {f[0], f[1], f[2], f[3]}, "image tag");

    expectFields(buildActiveXObject({f[0], f[1]}), {f[0], f[1]}, "ActiveX");
    expectFields(buildAviImage({f[0], f[1], a, f[2], f[3], f[4]}),
                 a ? QStringList{f[0], f[1], f[2], f[3], f[4]} : QStringList{f[0], f[1], f[4]},
                 "AVI");
    expectFields(buildFlashMovie({f[0], f[1], f[2], f[3]}), {f[0], f[1], f[2], f[3]}, "Flash");
    expectFields(buildShockwaveMovie({f[0], f[1], f[2], f[3]}), {f[0], f[1], f[2], f[3]},
                 "Shockwave");

    // Both give an optional offset, so they agree only on the same first position or when both
    // find none.
    if (findHeadClose(rest) != plainHeadClose(rest))
        fuzz::fail("the closing head tag is not where a plain search finds it");
    return 0;
}
