/*
 * Tests runTidy, which checks a page with HTML Tidy and returns problems placed on exact offsets,
 * lines and columns of the text, along with a complete flag and a failure text. The place cases
 * vary line ends, wide and unusual characters, and check that the unknown <foo> and its end tag
 * land on their own characters. Further tests cover a long page with many unknown tags, which
 * checks the document type reads (HTML5 or HTML 4.01), filtering by kind of diagnostic, output to
 * stdout and stderr, and cancelling. declaredDocumentType is tested on its own.
 */
#include "validator/tidycheck.h"

#include "support/qtprinters.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace pagewick {
namespace {

const QString kUnknown = QStringLiteral("<foo> is not recognized!");

// Returns a pointer into problems, which is valid only while that list lives. It gives nullptr
// when no message matches.
const Problem* findMessage(const QList<Problem>& problems, const QString& message)
{
    for (const Problem& p : problems) {
        if (p.message == message)
            return &p;
    }
    return nullptr;
}

QStringList messages(const QList<Problem>& problems)
{
    QStringList out;
    for (const Problem& p : problems)
        out << p.message;
    return out;
}

// A page whose body line holds prefix and then an unknown element, with nl as every line end.
QString pageWith(const QString& prefix, const QString& nl)
{
    return QStringLiteral("<!DOCTYPE html>") + nl
        + QStringLiteral("<html><head><title>t</title></head><body>") + nl + QStringLiteral("<p>")
        + prefix + QStringLiteral("<foo>x</foo></p>") + nl + QStringLiteral("</body></html>") + nl;
}

struct PlaceCase {
    const char* what;
    QString text;
    int line; // of the unknown element, as the status bar counts
    int column;
};

TEST(TidyCheck, PutsEachDiagnosticOnTheExactCharactersTidyMeans)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the BMP
    const QList<PlaceCase> cases{
        {"LF", pageWith(QStringLiteral("ab"), QStringLiteral("\n")), 3, 6},
        {"CR LF", pageWith(QStringLiteral("ab"), QStringLiteral("\r\n")), 3, 6},
        {"lone CR", pageWith(QStringLiteral("ab"), QStringLiteral("\r")), 3, 6},
        {"lone CRs inside the line", pageWith(QStringLiteral("a\rbc\rd"), QStringLiteral("\r")), 5,
         2},
        {"two lone CRs in a row", pageWith(QStringLiteral("a\r\rd"), QStringLiteral("\r")), 5, 2},
        {"mixed ends", pageWith(QStringLiteral("a\r\nb\rc\nde"), QStringLiteral("\r")), 6, 3},
        {"Latin and CJK letters", pageWith(QString::fromUtf8("\xC3\xA9\xE4\xB8\xAD"), "\r\n"), 3,
         6},
        {"a character outside the BMP takes two columns", pageWith(smile + smile, "\n"), 3, 8},
        {"tab", pageWith(QStringLiteral("a\tb\t"), QStringLiteral("\n")), 3, 8},
        {"control characters tidy drops",
         pageWith(QStringLiteral("a\x01\x0c"
                                 "b"),
                  "\n"),
         3, 8},
        {"no-break space and a byte order mark inside the text",
         pageWith(QString(QChar(0xA0)) + QChar(0xFEFF), QStringLiteral("\n")), 3, 6},
        {"byte order mark at the start", QChar(0xFEFF) + pageWith(QString(), "\n"), 3, 4},
        {"an unpaired surrogate", pageWith(QString(QChar(0xD800)) + u'a', "\n"), 3, 6},
    };
    for (const PlaceCase& c : cases) {
        const TidyResult result = runTidy(c.text);
        EXPECT_TRUE(result.complete) << c.what;
        const Problem* unknown = findMessage(result.problems, kUnknown);
        // On failure, prints every message found, joined with '|'.
        ASSERT_NE(unknown, nullptr)
            << c.what << ": " << messages(result.problems).join(u'|').toStdString();
        EXPECT_EQ(unknown->offset, c.text.indexOf(QStringLiteral("<foo>"))) << c.what;
        EXPECT_EQ(unknown->length, 5) << c.what;
        EXPECT_EQ(unknown->line, c.line) << c.what;
        EXPECT_EQ(unknown->column, c.column) << c.what;
        EXPECT_EQ(unknown->severity, ProblemSeverity::Error) << c.what;
        const Problem* endTag
            = findMessage(result.problems, QStringLiteral("discarding unexpected </foo>"));
        ASSERT_NE(endTag, nullptr) << c.what;
        EXPECT_EQ(endTag->offset, c.text.indexOf(QStringLiteral("</foo>"))) << c.what;
        EXPECT_EQ(endTag->length, 6) << c.what;
    }
}

TEST(TidyCheck, PlacesEveryProblemOfALongMixedPageOnItsOwnTag)
{
    // Unknown elements on many lines of every kind: each diagnostic about one must stand on it.
    const QStringList ends{QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><title>t</title></head><body>\r");
    for (int i = 0; i < 300; ++i) {
        // Each line holds a Latin and a CJK letter, a character outside the BMP, a tab and its own
        // <xN>, with the line ends taken in turn from CR LF, LF and CR.
        page += QStringLiteral("<p>line %1 \u00e9\u4e2d").arg(i)
            + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("\t<x%1>a</x%1></p>").arg(i)
            + ends[i % 3];
    }
    page += QStringLiteral("</body></html>");
    const TidyResult result = runTidy(page);
    int unknown = 0;
    for (const Problem& p : result.problems) {
        const qsizetype at = p.message.indexOf(QStringLiteral("<x"));
        if (at < 0)
            continue;
        // Cuts the "<xN>" out of the message. The page must hold exactly that tag at the problem's
        // offset.
        const QString tag = p.message.mid(at, p.message.indexOf(u'>', at) + 1 - at);
        ASSERT_EQ(page.mid(p.offset, tag.size()), tag) << p.message.toStdString();
        // Counts only the "is not recognized!" messages, one for each of the 300 tags.
        unknown += p.message.endsWith(QStringLiteral("is not recognized!"));
    }
    EXPECT_EQ(unknown, 300);
}

TEST(TidyCheck, FindsWhatHtml5DroppedAndWhatNoVersionAllows)
{
    const QString body
        = QStringLiteral("<html><head><title>t</title></head>\n<body bgcolor=\"red\">\n"
                         "<font color=\"red\">old</font>\n<img src=\"a.png\">\n"
                         "<p id=\"a\">one</p><p id=\"a\">two</p>\n<div>x &bogus; y</div>\n"
                         "<table><tr><td>x</td></tr></table>\n</body></html>\n");
    const QStringList html5
        = messages(runTidy(QStringLiteral("<!DOCTYPE html>\n") + body).problems);
    // The same body under an HTML5 doctype reports the dropped bgcolor and <font>, the missing
    // alt, the repeated id and the unknown entity, but not the missing table summary.
    for (const QString& expected :
         {QStringLiteral("<body> attribute \"bgcolor\" not allowed for HTML5"),
          QStringLiteral("<font> element removed from HTML5"),
          QStringLiteral("<img> lacks \"alt\" attribute"),
          QStringLiteral("<p> anchor \"a\" already defined"),
          QStringLiteral("unescaped & or unknown entity \"&bogus\"")})
        EXPECT_TRUE(html5.contains(expected)) << expected.toStdString();
    EXPECT_FALSE(html5.contains(QStringLiteral("<table> lacks \"summary\" attribute")));

    // The same page declared as HTML 4.01 is checked as such.
    const QStringList html4 = messages(
        runTidy(
            QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n")
            + body)
            .problems);
    EXPECT_TRUE(html4.contains(QStringLiteral("<table> lacks \"summary\" attribute")));
    EXPECT_FALSE(html4.contains(QStringLiteral("<font> element removed from HTML5")));
}

TEST(TidyCheck, ReadsTheDeclaredDocumentType)
{
    struct Case {
        QString text;
        bool html5;
    };
    // No doctype counts as HTML5, and so does a doctype in any case after a comment, or the
    // legacy-compat form after an XML declaration. A doctype that appears only after <html> is
    // ignored, so that page also counts as HTML5.
    const QList<Case> cases{
        {QStringLiteral("<html></html>"), true},
        {QStringLiteral("<!DOCTYPE html>\n<html>"), true},
        {QStringLiteral("\n<!-- made by hand -->\n<!doctype HTML >"), true},
        {QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE html SYSTEM \"about:legacy-compat\">"),
         true},
        {QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">"), false},
        {QStringLiteral("<html><!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(declaredDocumentType(c.text).html5, c.html5) << c.text.toStdString();
}

TEST(TidyCheck, KeepsOnlyTheKindsOfDiagnosticAskedFor)
{
    const QString page = QStringLiteral("<!DOCTYPE html>\n<html><head><title>t</title></head>"
                                        "<body>\n<ul><li>a\n<li>b</ul>\n<img src=\"a.png\">\n"
                                        "<foo>x</foo>\n</body></html>\n");
    const auto count = [](const QList<Problem>& problems, ProblemSeverity severity,
                          ProblemSource source = ProblemSource::Tidy) {
        return std::count_if(problems.begin(), problems.end(), [&](const Problem& p) {
            return p.severity == severity && p.source == source;
        });
    };
    // The default options give errors and warnings, but no info messages and no accessibility
    // warnings.
    const QList<Problem> usual = runTidy(page).problems;
    EXPECT_GT(count(usual, ProblemSeverity::Error), 0);
    EXPECT_GT(count(usual, ProblemSeverity::Warning), 0);
    EXPECT_EQ(count(usual, ProblemSeverity::Info), 0);
    EXPECT_EQ(count(usual, ProblemSeverity::Warning, ProblemSource::Accessibility), 0);

    const QList<Problem> errorsOnly = runTidy(page, {false, 0, false}).problems;
    EXPECT_EQ(count(errorsOnly, ProblemSeverity::Warning), 0);
    EXPECT_EQ(count(errorsOnly, ProblemSeverity::Error), count(usual, ProblemSeverity::Error));

    const QList<Problem> everything = runTidy(page, {true, 3, true}).problems;
    EXPECT_GT(count(everything, ProblemSeverity::Info), 0);
    EXPECT_GT(count(everything, ProblemSeverity::Warning, ProblemSource::Accessibility), 0);
}

TEST(TidyCheck, WritesNothingAnywhere)
{
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    // Flushing before the redirect keeps earlier output out of the capture. Flushing again before
    // restoring pushes anything Tidy buffered into the file.
    fflush(stdout);
    fflush(stderr);
    const int savedOut = dup(STDOUT_FILENO);
    const int savedErr = dup(STDERR_FILENO);
    // Points both standard descriptors at the temporary file. The saved duplicates put them back
    // afterwards and are then closed.
    dup2(capture.handle(), STDOUT_FILENO);
    dup2(capture.handle(), STDERR_FILENO);
    const TidyResult result
        = runTidy(QStringLiteral("<html><body><foo>x</font><img src=a></body></html>"));
    fflush(stdout);
    fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    EXPECT_FALSE(result.problems.isEmpty());
    // Tidy found problems, yet nothing was written to either stream.
    EXPECT_EQ(capture.size(), 0);
}

TEST(TidyCheck, StopsWhenCancelledAndSaysItIsIncomplete)
{
    QString page = QStringLiteral("<!DOCTYPE html><html><head><title>t</title></head><body>\n");
    for (int i = 0; i < 2000; ++i)
        page += QStringLiteral("<p><foo>x</foo></p>\n");
    // The flag is already set when the run starts, so runTidy must stop early. It reports the
    // result as incomplete without a failure text, and returns fewer problems than a full run of
    // the same 2000-line page.
    const std::atomic<bool> cancelled{true};
    const TidyResult stopped = runTidy(page, {}, &cancelled);
    EXPECT_FALSE(stopped.complete);
    EXPECT_TRUE(stopped.failure.isEmpty());
    const TidyResult whole = runTidy(page);
    EXPECT_TRUE(whole.complete);
    EXPECT_LT(stopped.problems.size(), whole.problems.size());
}

} // namespace
} // namespace pagewick
