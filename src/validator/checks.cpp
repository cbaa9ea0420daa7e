/*
 * Checks an HTML text for unbalanced markup by counting literal substrings through countForms and
 * turning each mismatch into a readable message. Stray angle brackets, the four structure
 * elements, grouped paired tags and comment markers each get a check. The checks are tied into a
 * fixed, ordered list of captioned steps, and runAllChecks runs that list and joins the messages.
 * An empty result means every step found its counts balanced.
 */
#include "validator/checks.h"

#include "validator/countforms.h"

using namespace Qt::StringLiterals;

namespace pagewick {

namespace {

// QString::number, shortened so the message assembly below stays readable.
QString Num(qsizetype value)
{
    return QString::number(value);
}

// An opening tag is "<" + name followed by ">" or a space; a line break, tab or "/" after the
// name does not open it. The two opening forms can never match at one position, so they add.
struct TagCounts {
    qsizetype open = 0;
    qsizetype close = 0;
};

// Builds three forms per name and counts them all in one countForms call, whose counts come back
// in the same order as the forms. For names {p, a} the forms are "<p>", "<p ", "</p>", "<a>", "<a
// ", "</a>", so a's opens are counts[3] + counts[4]. The trailing ">" or space keeps "<p" from
// counting inside "<pre>".
QList<TagCounts> countTags(const QString& text, const QStringList& names, ProgressSink& progress)
{
    QStringList forms;
    forms.reserve(names.size() * 3);
    for (const QString& name : names) {
        forms << QLatin1Char('<') + name + QLatin1Char('>');
        forms << QLatin1Char('<') + name + QLatin1Char(' ');
        forms << QLatin1String("</") + name + QLatin1Char('>');
    }
    const QList<qsizetype> counts = countForms(text, forms, progress);
    QList<TagCounts> result;
    result.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        result.append({counts[3 * i] + counts[3 * i + 1], counts[3 * i + 2]});
    return result;
}

// One rule for html, head, title and body: exactly one opening and one closing tag.
QStringList checkStructureElement(const QString& text, const QString& name, ProgressSink& progress)
{
    // A single name gives a single TagCounts, so constFirst is always present.
    const TagCounts c = countTags(text, {name}, progress).constFirst();
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const QString close = QLatin1String("</") + name + QLatin1Char('>');
    if (c.open == 1 && c.close == 1)
        return {};
    // The four exact cases come first; every other mix falls through to the general message. For
    // example, 2 opens and 1 close yields "You have 2 open tag(s) and 1 close tag(s)".
    if (c.open == 1 && c.close == 0)
        return {close + QLatin1String(" close tag is missing....")};
    if (c.open == 0 && c.close == 1)
        return {open + QLatin1String(" open tag is missing....")};
    if (c.open == 0 && c.close == 0)
        return {open + close + QLatin1String(" open and close tags are missing...")};
    return {QLatin1String("??") + open + close + QLatin1String(" You have ") + Num(c.open)
            + QLatin1String(" open tag(s) and ") + Num(c.close)
            + QLatin1String(" close tag(s).Please insert a single ") + open + close
            + QLatin1String(" nest...")};
}

// Group is a compile-time index into the nine-entry group array, so each wrapper below fits the
// plain check signature the step table needs.
template <std::size_t Group> QStringList pairedCheck(const QString& text, ProgressSink& progress)
{
    return checkPairedTags(text, pairedTagGroups()[Group], progress);
}

} // namespace

QStringList checkAngleBrackets(const QString& text, ProgressSink& progress)
{
    // Counts every single "<" and ">", so the markers of a balanced comment add one of each and
    // cancel out.
    const QList<qsizetype> c
        = countForms(text, {QStringLiteral("<"), QStringLiteral(">")}, progress);
    if (c[0] == c[1])
        return {};
    return {QLatin1String("Difference: You have ") + Num(c[0]) + QLatin1String(" < sign(s) and ")
            + Num(c[1])
            + QLatin1String(" > sign(s)...you either forgot to enclose your tags between <...> or "
                            "you're trying to enter a text with the < or > signs instead of the "
                            "special characters &lt;(less then) and &gt;(greater then)...")};
}

QStringList checkHtmlTags(const QString& text, ProgressSink& progress)
{
    return checkStructureElement(text, QStringLiteral("html"), progress);
}

QStringList checkHeadTags(const QString& text, ProgressSink& progress)
{
    return checkStructureElement(text, QStringLiteral("head"), progress);
}

QStringList checkTitleTags(const QString& text, ProgressSink& progress)
{
    return checkStructureElement(text, QStringLiteral("title"), progress);
}

QStringList checkBodyTags(const QString& text, ProgressSink& progress)
{
    return checkStructureElement(text, QStringLiteral("body"), progress);
}

QStringList checkOneLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<0>(text, progress);
}

QStringList checkTwoLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<1>(text, progress);
}

QStringList checkThreeLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<2>(text, progress);
}

QStringList checkFourLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<3>(text, progress);
}

QStringList checkFiveLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<4>(text, progress);
}

QStringList checkSixLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<5>(text, progress);
}

QStringList checkSevenLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<6>(text, progress);
}

QStringList checkEightLetterTags(const QString& text, ProgressSink& progress)
{
    return pairedCheck<7>(text, progress);
}

QStringList checkTenLetterTags(const QString& text, ProgressSink& progress)
{
    // Index 8 is the ten-letter group, since there is no nine-letter group.
    return pairedCheck<8>(text, progress);
}

QStringList checkComments(const QString& text, ProgressSink& progress)
{
    const QList<qsizetype> c
        = countForms(text, {QStringLiteral("<!--"), QStringLiteral("-->")}, progress);
    const qsizetype opened = c[0];
    const qsizetype closed = c[1];
    // Compares totals only. For example, 3 "<!--" and 1 "-->" reports 2 open tags without a close
    // tag; equal totals report nothing, whatever their order.
    if (opened < closed)
        return {QLatin1String("I found ") + Num(closed - opened)
                + QLatin1String(" --> (comment)close tag(s) without an open tag <!--")};
    if (opened > closed)
        return {QLatin1String("I found ") + Num(opened - closed)
                + QLatin1String(" <!-- (comment)open tag(s) without a close tag -->")};
    return {};
}

const std::array<PairedTagGroup, 9>& pairedTagGroups()
{
    // Built once on first call; the step table reads its captions, so each step's caption matches
    // its group.
    static const std::array<PairedTagGroup, 9> groups{{
        {u"1 letter tags.."_s, {u"p"_s, u"a"_s, u"b"_s, u"i"_s, u"s"_s, u"u"_s}},
        {u"2 letter tags.."_s,
         {u"dl"_s, u"em"_s, u"h1"_s, u"h2"_s, u"h3"_s, u"h4"_s, u"h5"_s, u"h6"_s, u"ol"_s, u"td"_s,
          u"th"_s, u"tr"_s, u"ul"_s, u"tt"_s, u"dd"_s}},
        {u"3 letter tags.."_s,
         {u"dfn"_s, u"dir"_s, u"div"_s, u"map"_s, u"pre"_s, u"var"_s, u"sub"_s, u"sup"_s,
          u"xmp"_s}},
        {u"4 letter tags.."_s, {u"cite"_s, u"code"_s, u"font"_s, u"form"_s, u"samp"_s, u"span"_s}},
        {u"5 letter tags.."_s, {u"embed"_s, u"small"_s, u"style"_s, u"table"_s}},
        {u"6 letter tags.."_s,
         {u"object"_s, u"applet"_s, u"center"_s, u"script"_s, u"strong"_s, u"strike"_s}},
        {u"7 letter tags.."_s, {u"address"_s, u"noembed"_s, u"caption"_s}},
        {u"8 letter tags.."_s, {u"noframes"_s, u"noscript"_s, u"textarea"_s, u"frameset"_s}},
        {u"10 letter tags.."_s, {u"blockquote"_s}},
    }};
    return groups;
}

QStringList checkPairedTags(const QString& text, const PairedTagGroup& group,
                            ProgressSink& progress)
{
    // Names in a group are counted together, and each gets at most one entry, telling which side
    // has more and by how much.
    const QList<TagCounts> counts = countTags(text, group.elements, progress);
    QStringList entries;
    for (qsizetype i = 0; i < group.elements.size(); ++i) {
        const QString& t = group.elements[i];
        const TagCounts c = counts[i];
        if (c.open < c.close)
            entries << QLatin1String("I found ") + Num(c.close - c.open) + QLatin1String(" </") + t
                    + QLatin1String("> close tag(s) without an open tag <") + t + QLatin1Char('>');
        else if (c.open > c.close)
            entries << QLatin1String("I found ") + Num(c.open - c.close) + QLatin1String(" <") + t
                    + QLatin1String("> open tag(s) without a close tag </") + t + QLatin1Char('>');
    }
    return entries;
}

const std::array<ValidatorStep, kValidatorStepCount>& validatorSteps()
{
    const auto& g = pairedTagGroups();
    // Fifteen entries in running order: brackets, the four structure elements, the nine tag
    // groups, then comments. The table is built once and returned by reference.
    static const std::array<ValidatorStep, kValidatorStepCount> steps{{
        {QStringLiteral("<> signs"), &checkAngleBrackets},
        {QStringLiteral("HTML tag"), &checkHtmlTags},
        {QStringLiteral("HEAD Tag"), &checkHeadTags},
        {QStringLiteral("TITLE tag"), &checkTitleTags},
        {QStringLiteral("BODY"), &checkBodyTags},
        {g[0].caption, &checkOneLetterTags},
        {g[1].caption, &checkTwoLetterTags},
        {g[2].caption, &checkThreeLetterTags},
        {g[3].caption, &checkFourLetterTags},
        {g[4].caption, &checkFiveLetterTags},
        {g[5].caption, &checkSixLetterTags},
        {g[6].caption, &checkSevenLetterTags},
        {g[7].caption, &checkEightLetterTags},
        {g[8].caption, &checkTenLetterTags},
        {QStringLiteral("Comment tags.."), &checkComments},
    }};
    return steps;
}

QStringList runAllChecks(const QString& text, ProgressSink& progress)
{
    QStringList entries;
    // Runs every step in table order with the same progress sink, appending each step's messages
    // so the output follows the step order.
    for (const ValidatorStep& step : validatorSteps())
        entries << step.check(text, progress);
    return entries;
}

} // namespace pagewick
