// The editing view with every feature on (line numbers, the current line, matching tags and
// brackets, the element path, word wrap, white space and line ends, the long-line marker, the
// keys of indentation), through the real main window: keys typed at the end and in the middle
// of pages from 1 MB to 64 MB; caret moves 5 MB deep in nested elements of a 10 MB page, where
// the matching tag is marked at every move and the element path worked out after it; and Page
// Down through a 10 MB page with the gutter on. Not a test: it prints its figures.

#include "benchprogram.h"

#include "app/viewcommands.h"
#include "editor/editorview.h"
#include "editor/elementpathlabel.h"

#include <cstdio>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

constexpr int kKeys = 200;

void everyViewFeatureOn(Program& p)
{
    for (const OptionRow& row : optionTable())
        if (EditorView::isViewOption(row.option))
            p.window.view().setOptionValue(row.option, std::max({row.first, row.todays, 1}));
    // The marker at its usual column; the width of a tab as today's editors have it.
    p.window.view().setOptionValue(Option::LongLineMarker, 80);
    p.window.view().setOptionValue(Option::TabWidth, 4);
    settle();
}

Stats keysAt(Program& p, int offset, Qt::Key key = Qt::Key_unknown)
{
    p.placeCaret(offset);
    for (int n = 0; n < 5; ++n)
        key == Qt::Key_unknown ? p.typeKey(n) : p.pressKey(key);
    std::vector<double> ms;
    for (int n = 0; n < kKeys; ++n)
        ms.push_back(key == Qt::Key_unknown ? p.typeKey(n) : p.pressKey(key));
    return summarise(ms);
}

// Half the page of plain paragraphs, in sections.
QByteArray sections(qsizetype bytes, int first)
{
    QByteArray text;
    text.reserve(bytes + 4096);
    for (int c = first; text.size() < bytes; ++c) {
        text += "<section id=\"s" + QByteArray::number(c) + "\">\r\n";
        const qsizetype end = text.size() + 256 * 1024;
        for (int n = 0; text.size() < end; ++n)
            text += "<p class=\"row\">Line " + QByteArray::number(n)
                + " of <b>bold</b> text &amp; a <a href=\"p.htm\">link</a>.</p>\r\n";
        text += "</section>\r\n";
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Program p;
    everyViewFeatureOn(p);

    std::printf("== Typing in the main window with every view feature on: %d keys, each pressed\n"
                "   and released and drawn; ms per key\n",
                kKeys);
    std::printf("   %-6s   %-17s   %-17s\n", "page", "at the end", "in the middle");
    Stats end1, middle1, end10, middle10, end64, middle64;
    for (const int mb : {1, 10, 64}) {
        const QByteArray page = makePage(mb * kOneMB);
        p.open(page);
        const Stats end = keysAt(p, int(page.size()));
        const Stats middle = keysAt(p, int(page.size() / 2));
        std::printf("   %3d MB   median %6.3f worst %6.3f   median %6.3f worst %6.3f\n", mb,
                    end.median, end.worst, middle.median, middle.worst);
        std::fflush(stdout);
        (mb == 1 ? end1 : mb == 10 ? end10 : end64) = end;
        (mb == 1 ? middle1 : mb == 10 ? middle10 : middle64) = middle;
        p.closeDocument();
    }
    reportRow("key at the end, 10 MB, view on", "ms", end10, Target::medianAtMost(0.3));
    reportRow("key in the middle, 10 MB, view on", "ms", middle10, Target::medianAtMost(1));
    reportRow("key at the end, 64 MB, view on", "ms", end64, Target::ratioAtMost(2),
              {{"1 MB", end1.median}});
    reportRow("key in the middle, 64 MB, view on", "ms", middle64, Target::ratioAtMost(2),
              {{"1 MB", middle1.median}});

    // The caret 5 MB deep, inside twelve elements.
    const QByteArray open = "<section id=\"deep\">\r\n<div class=\"note\">\r\n<article>\r\n"
                            "<div class=\"inner\">\r\n<ul>\r\n<li>\r\n<div class=\"card\">\r\n"
                            "<p>Some <em>words";
    QByteArray deep = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<title>Big</title>\r\n</head>\r\n"
                      "<body>\r\n<main>\r\n"
        + sections(5 * kOneMB, 0) + open;
    const int caret = int(deep.size()) - 3; // in "words"
    deep += "</em> more.</p>\r\n</div>\r\n</ul>\r\n</div>\r\n</article>\r\n</div>\r\n"
            "</section>\r\n"
        + sections(5 * kOneMB, 100) + "</main>\r\n</body>\r\n</html>\r\n";
    p.open(deep);
    const Stats moves = keysAt(p, caret, Qt::Key_Right);
    // Back and forth over "<em>": the caret in a tag, its partner marked.
    p.placeCaret(caret);
    std::vector<double> inTag;
    for (int n = 0; n < kKeys / 2; ++n) {
        for (int k = 0; k < 8; ++k)
            p.pressKey(Qt::Key_Left);
        for (int k = 0; k < 8; ++k)
            inTag.push_back(p.pressKey(Qt::Key_Right));
    }
    ElementPathLabel* path = p.window.view().editorView()->elementPathLabel();
    p.placeCaret(caret);
    const Stats pathStats = timeIt(50, [&] { path->refresh(); });
    std::printf("== A 10 MB page, the caret 5 MB deep in nested elements\n"
                "   caret move (Right), its line, bracket and tag marked: median %.3f ms, worst "
                "%.3f ms\n   caret moves over <em> and </em>: median %.3f ms, worst %.3f ms\n"
                "   element path after the caret stops: median %.3f ms, worst %.3f ms\n   %s\n",
                moves.median, moves.worst, summarise(inTag).median, summarise(inTag).worst,
                pathStats.median, pathStats.worst, qPrintable(pathText(path->path())));
    reportRow("caret move 5 MB deep in 10 MB, tags marked", "ms", summarise(inTag),
              Target::medianAtMost(16));
    reportRow("element path 5 MB deep in 10 MB (after a move)", "ms", pathStats,
              Target::medianAtMost(16));
    p.closeDocument();

    // Page Down from the top of a 10 MB page, the gutter on.
    const QByteArray page = makePage(10 * kOneMB);
    p.open(page);
    p.placeCaret(0);
    std::vector<double> pages;
    for (int n = 0; n < kKeys; ++n)
        pages.push_back(p.pressKey(Qt::Key_PageDown));
    const Stats down = summarise(pages);
    std::printf("== Page Down through a 10 MB page, line numbers on: median %.3f ms, worst %.3f ms "
                "per page\n",
                down.median, down.worst);
    reportRow("Page Down, 10 MB, line numbers on", "ms", down, Target::medianAtMost(16));
    p.closeDocument();
    return 0;
}
