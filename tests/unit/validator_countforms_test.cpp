#include "validator/checks.h"
#include "validator/countforms.h"

#include "reference/countforms.h"
#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <random>

namespace pagewick {
namespace {

class RecordingProgress : public ProgressSink {
public:
    void setMaximum(qsizetype maximum) override { events.append({true, maximum}); }
    void setValue(qsizetype value) override { events.append({false, value}); }
    struct Event {
        bool isMaximum;
        qsizetype figure;
    };
    QList<Event> events;
};

// Text built from pieces that make matches, near misses and overlaps likely, with characters
// whose lower case is ASCII in Unicode but which are not ASCII letters.
QString randomText(std::mt19937& rng, qsizetype length)
{
    static const QStringList pieces{
        "<",
        ">",
        "-",
        "--",
        "-->",
        "<!--",
        "<!-->",
        "/",
        " ",
        "\r\n",
        "\n",
        "\t",
        "!",
        "<p",
        "<P",
        "</p",
        "</P>",
        "<b>",
        "<B ",
        "</b>",
        "<br>",
        "<ul>",
        "</UL>",
        "<u",
        "<html",
        "<HTML>",
        "</Html>",
        "<head ",
        "<HEAD>",
        "<header>",
        "<title>",
        "<TITLES>",
        "<body",
        "</body>",
        "<blockquote>",
        "</BLOCKQUOTE>",
        "<table ",
        "</tAbLe>",
        "<th",
        "<thead>",
        "<em>",
        "<embed ",
        "<samp>",
        "<small>",
        "<span>",
        "<frameset>",
        "<noscript>",
        "<script ",
        "a",
        "B",
        "k",
        "K",
        "i",
        "I",
        "s",
        "S",
        QString(QChar(0x212A)),            // Kelvin sign, lower case "k"
        QString(QChar(0x0130)),            // capital I with dot above
        QString(QChar(0x0131)),            // dotless i
        QString(QChar(0x017F)),            // long s, case-folds to "s"
        QString(QChar(0xFF1C)),            // full-width "<"
        QString(QChar(0x00E9)),            // e acute
        QString::fromUtf16(u"\U0001F600"), // a surrogate pair
        QString(QChar(0)),
        "<bloc" + QString(QChar(0x212A)) + "quote>",
        "<" + QString(QChar(0x0130)) + ">",
        "<" + QString(QChar(0x017F)) + ">",
    };
    QString text;
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    while (text.size() < length)
        text += pieces[pick(rng)];
    text.truncate(length);
    return text;
}

TEST(CountingForms, MatchesThePlainRuleOnRandomTexts)
{
    std::mt19937 rng(20240611);
    const QStringList forms = allCheckForms();
    // Lengths around the 64-character step of the scan and its tail.
    for (qsizetype length : {0, 1, 2, 3, 15, 16, 17, 63, 64, 65, 127, 129, 1000, 5000}) {
        for (int round = 0; round < 20; ++round) {
            const QString text = randomText(rng, length);
            NullProgress progress;
            ASSERT_EQ(countForms(text, forms, progress), referenceCount(text, forms))
                << "length " << length << " round " << round;
        }
    }
}

TEST(CountingForms, MatchesThePlainRuleAcrossProgressBlocks)
{
    std::mt19937 rng(7);
    const QStringList forms = allCheckForms();
    QString text = randomText(rng, 2 * kProgressStride + 37);
    // Forms that straddle the block boundaries.
    text.replace(kProgressStride - 3, 10, QStringLiteral("<!--></ul>"));
    text.replace(2 * kProgressStride - 1, 4, QStringLiteral("<tT>"));
    NullProgress progress;
    EXPECT_EQ(countForms(text, forms, progress), referenceCount(text, forms));
}

TEST(CountingForms, MatchesThePlainRuleForOtherFormSets)
{
    // Forms beginning with letters need more than four start characters; equal forms share a
    // count; the empty form matches everywhere; a form with a capital never matches.
    const QList<QStringList> formSets{
        {"ab", "b", "bc", "cde", "e", "-", "x"},
        {"<p>", "<p>", "", "<"},
        {"aA", "a"},
        {"\xc3\xa9t\xc3\xa9"},
        {},
    };
    std::mt19937 rng(99);
    for (const QStringList& forms : formSets) {
        for (int round = 0; round < 20; ++round) {
            QString text = randomText(rng, 300);
            text += QString::fromUtf8("été abcde ABCDE aAa ");
            NullProgress progress;
            EXPECT_EQ(countForms(text, forms, progress), referenceCount(text, forms))
                << forms.join('|').toStdString();
        }
    }
}

TEST(CountingForms, CountsEdgeCasesExactly)
{
    struct Case {
        QString text;
        QStringList forms;
        QList<qsizetype> counts;
    };
    const QString kelvin(QChar(0x212A));
    const QString dottedI(QChar(0x0130));
    const QString longS(QChar(0x017F));
    const QList<Case> cases{
        // An opener directly closed: "-->" starts at its third character.
        {"<!-->", {"<!--", "-->", "<", ">"}, {1, 1, 1, 1}},
        {"x-->", {"-->"}, {1}},
        {"---->", {"-->", "--"}, {1, 3}},
        // Cut off by the end of the text.
        {"<p", {"<p>", "<p "}, {0, 0}},
        {"</p", {"</p>"}, {0}},
        {"<P>", {"<p>"}, {1}},
        {"<<<", {"<", "<<"}, {3, 2}},
        // Only ASCII letters fold: none of these is a tag name.
        {"<bloc" + kelvin + "quote>", {"<blockquote>"}, {0}},
        {"<" + dottedI + ">", {"<i>"}, {0}},
        {"<" + longS + ">", {"<s>"}, {0}},
        {QString(QChar(0xFF1C)) + "p>", {"<p>"}, {0}},
        {"", {"<", ""}, {0, 0}},
        {"abc", {""}, {3}},
    };
    for (const Case& c : cases) {
        NullProgress progress;
        EXPECT_EQ(countForms(c.text, c.forms, progress), c.counts) << c.text.toStdString();
        EXPECT_EQ(referenceCount(c.text, c.forms), c.counts) << c.text.toStdString();
    }
}

TEST(CountingForms, DrivesProgressFromZeroToTheLength)
{
    for (qsizetype length : {qsizetype(0), qsizetype(5), 3 * kProgressStride + 5}) {
        const QString text(length, QLatin1Char('<'));
        RecordingProgress progress;
        countForms(text, {QStringLiteral("<")}, progress);
        ASSERT_GE(progress.events.size(), 2);
        EXPECT_TRUE(progress.events[0].isMaximum);
        EXPECT_EQ(progress.events[0].figure, length);
        EXPECT_FALSE(progress.events[1].isMaximum);
        EXPECT_EQ(progress.events[1].figure, 0);
        qsizetype last = 0;
        bool between = false;
        for (qsizetype i = 1; i < progress.events.size(); ++i) {
            ASSERT_FALSE(progress.events[i].isMaximum);
            EXPECT_GE(progress.events[i].figure, last);
            last = progress.events[i].figure;
            between = between || (last > 0 && last < length);
        }
        EXPECT_EQ(last, length);
        // A long text moves the bar within the pass, not just at its end.
        if (length > 2 * kProgressStride) {
            EXPECT_TRUE(between);
        }
    }
}

TEST(CountingForms, EveryCheckDrivesTheBarToTheEnd)
{
    const QString text = QStringLiteral("<html><body>text</body></html>").repeated(10);
    RecordingProgress progress;
    runAllChecks(text, progress);
    int passes = 0;
    for (qsizetype i = 0; i < progress.events.size(); ++i) {
        if (!progress.events[i].isMaximum)
            continue;
        ++passes;
        EXPECT_EQ(progress.events[i].figure, text.size());
        // Each pass ends at n before the next one restarts from 0.
        qsizetype next = i + 1;
        while (next < progress.events.size() && !progress.events[next].isMaximum)
            ++next;
        ASSERT_GT(next, i + 1);
        EXPECT_EQ(progress.events[i + 1].figure, 0);
        EXPECT_EQ(progress.events[next - 1].figure, text.size());
    }
    EXPECT_EQ(passes, kValidatorStepCount);
}

} // namespace
} // namespace pagewick
