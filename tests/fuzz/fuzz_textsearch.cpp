// Find and replace: nothing crashes on any pattern, replace all as one changed range equals
// the whole new text, and a plain case-sensitive search finds what a naive scan finds.
#include "fuzzinput.h"
#include "workspace/textsearch.h"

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
    QString applied = text;
    applied.replace(result.changedStart, result.changedLength, result.changedText);
    if (applied != result.text)
        fuzz::fail("the changed range does not give the new text");
    if (result.count != search.countMatches(text))
        fuzz::fail("replace all and count disagree");
    qsizetype from = 0;
    qsizetype found = 0;
    while (const auto m = search.findNext(text, from, false)) {
        if (m->start < from || m->length <= 0)
            fuzz::fail("find next went backwards or found nothing");
        from = m->end();
        ++found;
    }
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
