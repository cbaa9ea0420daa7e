// Find and replace: nothing crashes on any pattern, replace all as one changed range equals
// the whole new text, and a plain case-sensitive search finds what a naive scan finds. Where
// the regular-expression engine gives up, nothing is replaced and the answers are not
// compared.
#include "fuzzinput.h"
#include "text/textsearch.h"

using namespace pagewick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Input in(data, size);
    SearchOptions options;
    options.matchCase = in.flag();
    options.wholeWord = in.flag();
    options.regularExpression = in.flag();
    const QString pattern = in.text(24);
    const QString replacement = in.text(24);
    const QString text = in.rest();

    const TextSearch search(pattern, options);
    if (!search.isValid())
        return 0;
    const ReplaceAllResult result = search.replaceAll(text, replacement);
    if (search.gaveUp()) {
        if (result.count != 0 || result.text != text)
            fuzz::fail("replace all changed the text though the engine gave up");
        return 0;
    }
    QString applied = text;
    applied.replace(result.changedStart, result.changedLength, result.changedText);
    if (applied != result.text)
        fuzz::fail("the changed range does not give the new text");
    const qsizetype counted = search.countMatches(text);
    if (search.gaveUp())
        return 0;
    if (result.count != counted)
        fuzz::fail("replace all and count disagree");
    qsizetype from = 0;
    qsizetype found = 0;
    while (const auto m = search.findNext(text, from, false)) {
        if (m->start < from || m->length <= 0)
            fuzz::fail("find next went backwards or found nothing");
        from = m->end();
        ++found;
    }
    if (search.gaveUp())
        return 0;
    if (found != result.count)
        fuzz::fail("find next and count disagree");

    if (options.matchCase && !options.wholeWord && !options.regularExpression) {
        qsizetype naive = 0;
        for (qsizetype i = text.indexOf(pattern); i >= 0;
             i = text.indexOf(pattern, i + pattern.size()))
            ++naive;
        if (naive != result.count)
            fuzz::fail("a plain search counts differently from a naive scan");
    }
    return 0;
}
