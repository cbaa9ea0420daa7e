// The nesting check beside `tidy -q -e` on hand-written pages with known faults
// (tests/data/nesting): every "missing </x>" and "discarding unexpected </x>" that tidy reports
// must be reported by the check on the same line, the pages named clean-*.htm must be clean for
// both, and whatever the check reports must be on a line where tidy also sees something wrong.
//
// Lines, not columns, are compared: tidy 5.6 does not restart its column count after a lone CR.
// It also counts one line too few after a blank line ended by a lone CR ("\r\r"), so the page
// with mixed line ends has none; the check's own counting is pinned in validator_nesting_test.
//
// tidy reads a page by HTML 4's content models and repairs it as it goes, so the two differ by
// design in a few places, listed in kExpectedDifferences with the reason. Each listed difference
// must still occur, so that the list never outlives its cause.

#include "validator/nestingcheck.h"

#include "support/qtprinters.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

struct TidyMessage {
    int line = 0;
    QString text; // "missing </span> before </div>"
};

struct ExpectedDifference {
    const char* page;
    int line;
    const char* tidySays;
    const char* why;
};

const ExpectedDifference kExpectedDifferences[] = {
    {"form-page.htm", 17, "discarding unexpected </b>",
     "tidy reads markup inside <textarea>; HTML, and the check, read its content as plain text"},
    {"mixed-line-ends.htm", 10, "discarding unexpected </em>",
     "in <p><em>x</p></em> the check reports the crossing once, at </p>, and lets the late </em> "
     "close the element it was written for; tidy closes <em> at </p> and then discards </em>"},
    {"font-around-blocks.htm", 7, "missing </font> before <h1>",
     "tidy forbids blocks inside an inline element (HTML 4's content model); the tags themselves "
     "are well nested, which is all the check looks at"},
    {"font-around-blocks.htm", 11, "discarding unexpected </font>",
     "the same <font> around blocks: tidy has closed it at <h1>, the check closes it here"},
};

QString corpusFolder()
{
    return QStringLiteral(PAGEWICK_TEST_DATA "/nesting");
}

QString readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

QList<TidyMessage> runTidy(const QString& tidy, const QString& path)
{
    QProcess process;
    process.start(tidy, {QStringLiteral("-q"), QStringLiteral("-e"), path});
    process.waitForFinished(30000);
    static const QRegularExpression lineRule(
        QStringLiteral("^line (\\d+) column \\d+ - (?:Warning|Error): (.*)$"),
        QRegularExpression::MultilineOption);
    QList<TidyMessage> messages;
    const QString output = QString::fromUtf8(process.readAllStandardError()).remove(u'\r');
    for (const QRegularExpressionMatch& m : lineRule.globalMatch(output))
        messages.append({m.captured(1).toInt(), m.captured(2)});
    return messages;
}

// The element of a "missing </x>" or "discarding unexpected </x>" message; empty for others.
QString missingElement(const TidyMessage& message)
{
    static const QRegularExpression rule(QStringLiteral("^missing </([^>]+)>"));
    return rule.match(message.text).captured(1);
}

QString discardedEndTag(const TidyMessage& message)
{
    static const QRegularExpression rule(QStringLiteral("^discarding unexpected </([^>]+)>"));
    return rule.match(message.text).captured(1);
}

// tidy places "missing </x>" at the start tag of x: the check has named that start tag as never
// closed, or as still open where its parent closed.
bool checkNamesUnclosed(const QList<NestingFinding>& findings, const QString& name, int line)
{
    return std::any_of(findings.begin(), findings.end(), [&](const NestingFinding& f) {
        const TagPlace& open = f.problem == NestingProblem::CrossedElement ? f.stillOpen : f.tag;
        return f.problem != NestingProblem::UnopenedEndTag && open.name == name
            && open.line == line;
    });
}

// tidy places "discarding unexpected </x>" at the end tag: the check has reported that end tag.
bool checkNamesEndTag(const QList<NestingFinding>& findings, const QString& name, int line)
{
    return std::any_of(findings.begin(), findings.end(), [&](const NestingFinding& f) {
        return f.tag.endTag && f.tag.name == name && f.tag.line == line;
    });
}

bool checkCovers(const QList<NestingFinding>& findings, const TidyMessage& message)
{
    const QString missing = missingElement(message);
    if (!missing.isEmpty())
        return checkNamesUnclosed(findings, missing, message.line);
    return checkNamesEndTag(findings, discardedEndTag(message), message.line);
}

const ExpectedDifference* expectedDifference(const QString& page, const TidyMessage& message)
{
    for (const ExpectedDifference& d : kExpectedDifferences) {
        if (page == QLatin1String(d.page) && message.line == d.line
            && message.text.startsWith(QLatin1String(d.tidySays)))
            return &d;
    }
    return nullptr;
}

class NestingPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
        if (tidy.isEmpty())
            GTEST_SKIP() << "tidy is not installed (scripts/install-deps installs it): the "
                            "comparison of the nesting check with tidy -q -e is skipped";
        pages = QDir(corpusFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files);
        ASSERT_FALSE(pages.isEmpty()) << "no pages in " << corpusFolder().toStdString();
    }

    QString tidy;
    QStringList pages;
};

TEST_F(NestingPeerTest, EveryMissingOrDiscardedEndTagTidyReportsIsReportedOnTheSameLine)
{
    for (const QString& page : pages) {
        const QString path = corpusFolder() + u'/' + page;
        const QList<NestingFinding> findings = checkNesting(readPage(path));
        for (const TidyMessage& message : runTidy(tidy, path)) {
            if (missingElement(message).isEmpty() && discardedEndTag(message).isEmpty())
                continue;
            const bool covered = checkCovers(findings, message);
            if (const ExpectedDifference* d = expectedDifference(page, message)) {
                EXPECT_FALSE(covered)
                    << page.toStdString() << ':' << message.line
                    << " is listed as a difference but the check reports it: " << d->tidySays;
                continue;
            }
            EXPECT_TRUE(covered) << page.toStdString() << ':' << message.line << " tidy says \""
                                 << message.text.toStdString() << "\", the check does not";
        }
    }
}

TEST_F(NestingPeerTest, ListedDifferencesStillOccur)
{
    for (const ExpectedDifference& d : kExpectedDifferences) {
        const QList<TidyMessage> messages = runTidy(tidy, corpusFolder() + u'/' + d.page);
        const bool seen = std::any_of(messages.begin(), messages.end(), [&](const TidyMessage& m) {
            return m.line == d.line && m.text.startsWith(QLatin1String(d.tidySays));
        });
        EXPECT_TRUE(seen) << d.page << ':' << d.line << " tidy no longer says: " << d.tidySays;
    }
}

TEST_F(NestingPeerTest, WhatTheCheckReportsTidyAlsoSeesOnThatLine)
{
    for (const QString& page : pages) {
        const QString path = corpusFolder() + u'/' + page;
        QList<int> tidyLines;
        for (const TidyMessage& message : runTidy(tidy, path))
            tidyLines << message.line;
        for (const NestingFinding& f : checkNesting(readPage(path))) {
            const bool seen = tidyLines.contains(f.tag.line)
                || (f.problem == NestingProblem::CrossedElement
                    && (tidyLines.contains(f.closed.line) || tidyLines.contains(f.stillOpen.line)));
            EXPECT_TRUE(seen) << page.toStdString() << ": tidy sees nothing wrong near \""
                              << findingMessage(f).toStdString() << '"';
        }
    }
}

TEST_F(NestingPeerTest, CleanPagesAreCleanForBoth)
{
    const QStringList cleanPages = pages.filter(QRegularExpression(QStringLiteral("^clean-")));
    ASSERT_FALSE(cleanPages.isEmpty());
    for (const QString& page : cleanPages) {
        const QString path = corpusFolder() + u'/' + page;
        for (const TidyMessage& message : runTidy(tidy, path))
            ADD_FAILURE() << page.toStdString() << ':' << message.line << " tidy says \""
                          << message.text.toStdString() << '"';
        for (const NestingFinding& f : checkNesting(readPage(path)))
            ADD_FAILURE() << page.toStdString() << ": " << findingMessage(f).toStdString();
    }
}

} // namespace
} // namespace pagewick
