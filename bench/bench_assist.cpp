// Editing assistance on a 10 MB page whose caret stands 5 MB deep in nested elements: the
// completion list for each kind of place, the end tag after "</", the matching tag, the
// element that encloses the caret and the element path, each looking around the caret only.
// Beside them, the nesting check of the whole page: what reading the page from its start
// would cost on every key. Then the listing of a folder of 20,000 files for address
// completion, which the view runs on a worker thread.
//
// Targets: the completion list within 16 ms of the key (median of the runs, the worst shown
// beside it); the rest shows its cost. A plain main that prints its figures.

#include "benchsupport.h"

#include "assist/closingtags.h"
#include "assist/completion.h"
#include "assist/pathcompletion.h"
#include "assist/tagnavigation.h"
#include "validator/nestingcheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace pagewick;
using namespace pagewick::bench;

namespace {

qsizetype volatile g_sink = 0;

// About half of the page before the caret's place, in chapters of about 256 KB.
QString chapters(qsizetype characters, int first)
{
    QString text;
    text.reserve(characters + 4096);
    for (int c = first; text.size() < characters; ++c) {
        text += QStringLiteral("<section class=\"chapter\" id=\"c%1\">\r\n<h2>Chapter %1</h2>\r\n")
                    .arg(c);
        const qsizetype end = text.size() + 256 * 1024;
        for (int n = 0; text.size() < end; ++n) {
            text += QStringLiteral("<p class=\"row\">Line %1 of <b>bold</b> text &amp; a "
                                   "<a href=\"page%1.htm\">link</a> in it.</p>\r\n")
                        .arg(n);
            if (n % 50 == 49)
                text += QStringLiteral("<ul>\r\n<li>one\r\n<li>two\r\n</ul>\r\n");
        }
        text += QStringLiteral("</section>\r\n");
    }
    return text;
}

// The page: the caret stands where snippet ends, inside a chapter, inside twelve elements.
struct Page {
    QString text;
    qsizetype caret = 0;
};

Page makePage(const QString& before, const QString& after, const QString& snippet)
{
    static const QString head = QStringLiteral(
        "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<title>Big</title>\r\n</head>\r\n"
        "<body>\r\n<main class=\"book\">\r\n");
    static const QString open = QStringLiteral(
        "<section class=\"chapter\" id=\"deep\">\r\n<div class=\"note\">\r\n<article>\r\n"
        "<div class=\"inner\">\r\n<ul>\r\n<li>\r\n<div class=\"card\">\r\n<p>Some <em>words ");
    static const QString close = QStringLiteral(
        "</em> more.</p>\r\n</div>\r\n</ul>\r\n</div>\r\n</article>\r\n</div>\r\n</section>\r\n");
    Page page;
    page.text.reserve(head.size() + before.size() + open.size() + snippet.size() + close.size()
                      + after.size() + 64);
    page.text = head + before + open + snippet;
    page.caret = page.text.size();
    page.text += close + after + QStringLiteral("</main>\r\n</body>\r\n</html>\r\n");
    return page;
}

Stats timeAt(const Page& page, int runs, const std::function<qsizetype(const StringReader&)>& f)
{
    const StringReader reader(page.text);
    return timeIt(runs, [&] { g_sink = g_sink + f(reader); });
}

void print(const char* what, const Stats& s)
{
    std::printf("  %-52s median %8.3f ms   worst %8.3f ms\n", what, s.median, s.worst);
}

} // namespace

int main()
{
    std::printf("Editing assistance: 10 MB page, caret 5 MB deep in nested elements (Release)\n");
    const QString before = chapters(5 * kOneMB, 1);
    const QString after = chapters(5 * kOneMB, 100);
    constexpr int kRuns = 41;

    struct ContextCase {
        const char* what;
        QString snippet;
        CompletionKind kind;
    };
    const QList<ContextCase> contexts = {
        {"element names after <", "<", CompletionKind::ElementName},
        {"open elements first after </", "</", CompletionKind::EndTag},
        {"attributes in a start tag", "<img src=\"a.png\" ", CompletionKind::AttributeName},
        {"values in a quoted value", "<input type=\"", CompletionKind::AttributeValue},
        {"path context in an href", "<a href=\"images/", CompletionKind::Path},
        {"character references after &", "&he", CompletionKind::CharacterReference},
        {"plain text (no list)", "and more", CompletionKind::None},
    };
    Stats worstContext;
    for (const ContextCase& c : contexts) {
        const Page page = makePage(before, after, c.snippet);
        const CompletionContext context = completionAt(StringReader(page.text), page.caret);
        if (context.kind != c.kind) {
            std::printf("unexpected completion kind for %s\n", c.what);
            return 1;
        }
        const Stats s = timeAt(page, kRuns, [&](const StringReader& reader) {
            return completionAt(reader, page.caret).entries.size();
        });
        print(c.what, s);
        if (s.worst > worstContext.worst)
            worstContext = s;
    }
    const Page plain = makePage(before, after, QString());
    std::printf("  page: %lld characters, caret at %lld\n",
                static_cast<long long>(plain.text.size()), static_cast<long long>(plain.caret));

    QElapsedTimer timer;
    timer.start();
    g_sink = g_sink + checkNesting(plain.text).size();
    const double wholePage = elapsedMs(timer);
    std::printf("  nesting check of the whole page (peer)              %8.1f ms\n", wholePage);
    const std::vector<Peer> peers = {{"whole-page nesting check", wholePage}};
    reportRow("completion list at a caret 5 MB deep in 10 MB (worst kind)", "ms", worstContext,
              Target::medianAtMost(16), peers);

    const Page slash = makePage(before, after, QStringLiteral("</"));
    const Stats slashStats = timeAt(slash, kRuns, [&](const StringReader& reader) {
        return endTagAfterSlash(reader, slash.caret).size();
    });
    print("end tag written after </", slashStats);
    reportRow("end tag after </, 10 MB", "ms", slashStats, Target::medianAtMost(16));

    // Matching tag: in <em> (its end near), in the </div> of the card (its start near), in the
    // <section> around them (its end near), and in the chapter before it (its end 256 KB on).
    const qsizetype em = plain.text.lastIndexOf(u"<em>", plain.caret);
    const qsizetype cardEnd = plain.text.indexOf(u"</div>", plain.caret);
    const qsizetype chapter = plain.text.lastIndexOf(u"<section", plain.caret);
    const qsizetype outer = plain.text.lastIndexOf(u"<section", chapter - 1);
    Stats near;
    for (const auto& [what, at] :
         {std::pair{"matching tag: caret in <em>", em + 2},
          std::pair{"matching tag: caret in </div>", cardEnd + 3},
          std::pair{"matching tag: caret in the <section> around it", chapter + 3},
          std::pair{"matching tag: <section> 256 KB before its end", outer + 3}}) {
        const qsizetype caret = at;
        const TagMatch match = matchingTag(StringReader(plain.text), caret);
        const Stats s = timeAt(plain, kRuns, [&](const StringReader& reader) {
            return qsizetype(matchingTag(reader, caret).partner);
        });
        std::printf("  %-52s median %8.3f ms   worst %8.3f ms   (%s)\n", what, s.median, s.worst,
                    match.partner == TagPartner::Found ? "found" : "not found");
        if (caret == em + 2)
            near = s;
    }
    reportRow("matching tag at a caret 5 MB deep in 10 MB", "ms", near, {}, peers);

    const Stats select = timeAt(plain, kRuns, [&](const StringReader& reader) {
        const std::optional<TextRange> range = enclosingElement(reader, {plain.caret, plain.caret});
        return range ? range->length() : 0;
    });
    print("select element at the caret", select);

    ElementPath path = elementPath(StringReader(plain.text), plain.caret, kCaretMoveReach);
    const Stats pathStats = timeAt(plain, kRuns, [&](const StringReader& reader) {
        return elementPath(reader, plain.caret, kCaretMoveReach).elements.size();
    });
    std::printf("  %-52s median %8.3f ms   worst %8.3f ms\n    %s\n",
                "element path on a caret move (256 K characters back)", pathStats.median,
                pathStats.worst, qPrintable(pathText(path)));
    reportRow("element path at a caret 5 MB deep in 10 MB (caret move)", "ms", pathStats, {},
              peers);
    path = elementPath(StringReader(plain.text), plain.caret);
    const Stats commandPath = timeAt(plain, kRuns, [&](const StringReader& reader) {
        return elementPath(reader, plain.caret).elements.size();
    });
    std::printf("  %-52s median %8.3f ms   worst %8.3f ms\n    %s\n",
                "element path (1 M characters back)", commandPath.median, commandPath.worst,
                qPrintable(pathText(path)));
    path = elementPath(StringReader(plain.text), plain.caret, plain.text.size());
    const Stats fullPath = timeAt(plain, 5, [&](const StringReader& reader) {
        return elementPath(reader, plain.caret, plain.text.size()).elements.size();
    });
    std::printf("  %-52s median %8.3f ms   worst %8.3f ms\n    %s\n",
                "element path read back to <html> (no reach)", fullPath.median, fullPath.worst,
                qPrintable(pathText(path)));

    // A folder of 20,000 files.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::printf("cannot make a temporary folder\n");
        return 1;
    }
    const QDir dir(folder.path());
    dir.mkpath(QStringLiteral("images"));
    for (int n = 0; n < 20000; ++n) {
        QFile file(dir.filePath(QStringLiteral("images/photo %1.jpg").arg(n, 5, 10, QChar(u'0'))));
        if (!file.open(QIODevice::WriteOnly)) {
            std::printf("cannot write the folder\n");
            return 1;
        }
    }
    const Stats all = timeIt(
        11, [&] { g_sink = g_sink + listPathEntries(folder.path(), u"images/").entries.size(); });
    const Stats some = timeIt(11, [&] {
        g_sink = g_sink + listPathEntries(folder.path(), u"images/photo%200123").entries.size();
    });
    print("listing 20,000 files (1,000 kept)", all);
    print("listing 20,000 files, 10 matching", some);
    reportRow("path listing, folder of 20,000 files (worker thread)", "ms", all);
    return 0;
}
