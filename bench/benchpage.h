#pragma once
// What the checking benchmarks share: a generated page of ordinary hand-written markup, and
// `tidy -q -e` timed on the same page as a peer.

#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>

namespace pagewick::bench {

// A page of ordinary hand-written markup: headings, paragraphs with inline tags and links,
// lists, tables, comments, a script, some unbalanced tags, in random order.
inline QString generatePage(qsizetype characters, unsigned seed)
{
    static const QStringList blocks{
        QStringLiteral("<h2 class=\"section\">Chapter heading</h2>\r\n"),
        QStringLiteral("<p>Plain running text about the subject, with <b>bold</b>, <i>italic</i> "
                       "and <a href=\"page2.htm\">a link to the next page</a>. More words follow "
                       "here so that the paragraph has a realistic length.</p>\r\n"),
        QStringLiteral("<P ALIGN=\"center\"><FONT face=\"Arial\" size=\"2\">Centred text in an "
                       "old-style font tag.</FONT></P>\r\n"),
        QStringLiteral("<ul>\r\n<li>First item\r\n<li>Second item with <em>emphasis</em>\r\n"
                       "<li>Third item</li>\r\n</ul>\r\n"),
        QStringLiteral("<table border=\"1\" width=\"100%\">\r\n<tr><td>One</td><td>Two</td></tr>"
                       "\r\n<tr><td>Three</td><td>Four</td></tr>\r\n</table>\r\n"),
        QStringLiteral("<!-- a comment the author left for later -- to do -->\r\n"),
        QStringLiteral("<script language=\"JavaScript\">\r\n<!--\r\nfunction f(a, b) { return a "
                       "< b ? a : b; }\r\n// -->\r\n</script>\r\n"),
        QStringLiteral("<div id=\"box\"><span style=\"color: Red\">Note:</span> text in a box "
                       "<br>with a break<hr>and a rule.</div>\r\n"),
        QStringLiteral("<blockquote><code>x = y * 2;</code> quoted <tt>code</tt></blockquote>"
                       "\r\n"),
        QStringLiteral("<img src=\"pictures/photo.jpg\" width=\"120\" height=\"80\" alt=\"A "
                       "photo\">\r\n"),
    };
    QString page = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
        "<TITLE>Benchmark page</TITLE>\r\n</head>\r\n<body>\r\n");
    const QString tail = QStringLiteral("</BODY>\r\n</HTML>\r\n");
    page.reserve(characters + 1024);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<qsizetype> pick(0, blocks.size() - 1);
    while (page.size() + tail.size() < characters)
        page += blocks[pick(rng)];
    page.truncate(characters - tail.size());
    page += tail;
    return page;
}

// One block repeated to the given size.
inline QString repeatBlock(const QString& block, qsizetype characters)
{
    QString text;
    text.reserve(characters + block.size());
    while (text.size() < characters)
        text += block;
    return text;
}

// The floor of any check: one straight pass over the characters.
inline qsizetype countLessThan(const QString& text)
{
    const char16_t* data = QStringView(text).utf16();
    return std::count(data, data + text.size(), u'<');
}

// Writes the page into folder and prints how long `tidy -q -e` takes over it, as a separate
// process; once on a page over 16 MB, three times below. labelWidth lines the figures up with
// the caller's own. Returns the median, or nothing when tidy did not run.
inline std::optional<double> printTidyFigures(const QString& tidy, const QString& page,
                                              const QString& folder, int labelWidth = 30)
{
    if (tidy.isEmpty()) {
        std::printf("  tidy: not installed, skipped\n");
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("page-%1.htm").arg(page.size()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0) {
        std::printf("  tidy: cannot write %s, skipped\n", qPrintable(path));
        return std::nullopt;
    }
    file.close();
    const int runs = page.size() > 16 * kOneMB ? 1 : 3;
    bool ran = true;
    const Stats t = timeIt(runs, [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), path});
        ran = ran && process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
    });
    if (!ran) {
        std::printf("  tidy: did not run to the end, skipped\n");
        return std::nullopt;
    }
    std::printf("  %-*s best %8.2f ms   median %8.2f ms   (%d run%s)\n", labelWidth - 1,
                "tidy -q -e (process)", t.best, t.median, runs, runs > 1 ? "s" : "");
    return t.median;
}

} // namespace pagewick::bench
