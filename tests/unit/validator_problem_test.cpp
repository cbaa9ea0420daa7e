/*
 * Tests moveProblems, which carries a list of problems through recorded text edits. It keeps a
 * problem only when no edit touches it, and gives it the line and column of its new place. placeOf
 * is the reference count of line and column. It treats CR, LF and CR LF each as one line end, and
 * it counts UTF-16 units. problemAt builds a problem whose message is the very text it covers, so
 * a moved problem can be checked against the characters it lands on. Fixed cases, a seeded random
 * run and a stale nesting check each compare moveProblems with a count made afresh on the edited
 * text.
 */
#include "validator/problem.h"

#include "text/textchanges.h"

#include "support/qtprinters.h"

#include <gtest/gtest.h>

#include <random>

namespace pagewick {

// gtest calls this overload to print a Problem in failure messages. It shows the offset, length,
// line, column and message.
void PrintTo(const Problem& p, std::ostream* out)
{
    *out << p.offset << "+" << p.length << " at " << p.line << ":" << p.column << " \""
         << p.message.toStdString() << "\"";
}

namespace {

// Line and column of offset as the status bar counts them, read from the start of the text.
std::pair<int, int> placeOf(const QString& text, qsizetype offset)
{
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == u'\r' || (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')))
            ++line;
        if (text[i] == u'\r' || text[i] == u'\n')
            lineStart = i + 1;
    }
    return {line, int(offset - lineStart + 1)};
}

Problem problemAt(const QString& text, qsizetype offset, qsizetype length)
{
    const auto [line, column] = placeOf(text, offset);
    return {ProblemSeverity::Warning, ProblemSource::Tidy, offset, length, line, column,
            text.mid(offset, length)};
}

TextChanges edit(qsizetype pos, const QString& removed, const QString& inserted)
{
    TextChanges changes;
    changes.record(pos, removed, inserted);
    return changes;
}

// One edit of one problem. A problem is kept when the edit only inserts at its edges or works
// outside it, and dropped when the edit inserts inside it or removes any of its characters.
struct MoveCase {
    const char* what;
    QString text;
    QString problem; // the problem covers the first occurrence of this
    qsizetype pos;   // the edit
    QString removed;
    QString inserted;
    bool kept;
};

TEST(MoveProblems, KeepsUntouchedProblemsOnTheirCharactersAndDropsTouchedOnes)
{
    const QList<MoveCase> cases{
        {"typing before, same line", "ab <x> cd", "<x>", 1, "", "zz", true},
        {"typing after", "ab <x> cd", "<x>", 7, "", "zz", true},
        {"typing right before", "ab <x> cd", "<x>", 3, "", "z", true},
        {"typing right after", "ab <x> cd", "<x>", 6, "", "z", true},
        {"typing inside", "ab <x> cd", "<x>", 4, "", "z", false},
        {"deleting its first character", "ab <x> cd", "<x>", 3, "<", "", false},
        {"replacing across its end", "ab <x> cd", "<x>", 5, "> ", "", false},
        {"a new line before it on its line", "ab <x> cd", "<x>", 1, "", "\r\n", true},
        {"joining its line to the one before", "ab\r\ncd <x>", "<x>", 2, "\r\n", "", true},
        {"taking the LF of a CR LF before its line", "ab\r\ncd <x>", "<x>", 3, "\n", "", true},
        {"a character between CR and LF makes two line ends", "ab\r\ncd <x>", "<x>", 3, "", "z",
         true},
        {"taking what stands between a CR and an LF joins them", "ab\rz\ncd <x>", "<x>", 3, "z", "",
         true},
        {"an LF after a lone CR joins it", "ab\rcd <x>", "<x>", 3, "", "\n", true},
        {"a lone CR ending the inserted text meets the LF after it", "ab\ncd <x>", "<x>", 2, "",
         "q\r", true},
        {"a character outside the BMP before it", "ab <x>", "<x>", 0, "",
         QString::fromUtf8("\xF0\x9F\x98\x80"), true},
        {"many lines before it removed", "a\nb\r\nc\rd\n <x>", "<x>", 1, "\nb\r\nc\rd", "", true},
    };
    // Each case applies its edit to a copy of the text and moves the problem through the same
    // change set.
    for (const MoveCase& c : cases) {
        const Problem p = problemAt(c.text, c.text.indexOf(c.problem), c.problem.size());
        QString after = c.text;
        const TextChanges changes = edit(c.pos, c.removed, c.inserted);
        changes.applyTo(after);
        const QList<Problem> moved = moveProblems({p}, changes, after);
        ASSERT_EQ(moved.size(), c.kept ? 1 : 0) << c.what;
        if (!c.kept)
            continue;
        // A kept problem must still cover the same characters, and it must have the line and
        // column that placeOf counts afresh on the edited text.
        EXPECT_EQ(after.mid(moved[0].offset, moved[0].length), c.problem) << c.what;
        const auto [line, column] = placeOf(after, moved[0].offset);
        EXPECT_EQ(moved[0].line, line) << c.what;
        EXPECT_EQ(moved[0].column, column) << c.what;
    }
}

TEST(MoveProblems, ProblemsWithoutAPlaceStay)
{
    // A default Problem has no place, so moving it through an edit must return it unchanged.
    Problem whole;
    whole.message = QStringLiteral("Document content looks like HTML5");
    const QList<Problem> moved
        = moveProblems({whole}, edit(0, QString(), QStringLiteral("x")), QStringLiteral("x<p>"));
    EXPECT_EQ(moved, QList<Problem>{whole});
}

// Writes a change set as readable text for failure messages.
std::string describe(const TextChanges& changes)
{
    std::string out;
    for (const TextChange& c : changes.changes())
        out += std::to_string(c.pos) + " -\"" + c.removed.toStdString() + "\" +\""
            + c.inserted.toStdString() + "\"; ";
    return out;
}

// Random texts of line ends, tags and characters outside the BMP, random problems and random
// edits: every problem is kept exactly when no edit touches it, and then stands on its own
// characters at the line and column counted afresh.
TEST(MoveProblems, AgreesWithAFreshCountOverRandomEdits)
{
    const QStringList pieces{QStringLiteral("a"),
                             QStringLiteral("<b>"),
                             QStringLiteral("\r"),
                             QStringLiteral("\n"),
                             QStringLiteral("\r\n"),
                             QStringLiteral("\t"),
                             QString::fromUtf8("\xF0\x9F\x98\x80"),
                             QStringLiteral(" ")};
    // A fixed seed, so a failing round shows up again the same way on every run.
    std::mt19937 rng(28);
    const auto random = [&](int below) { return int(rng() % unsigned(below)); };
    const auto randomText = [&](int pieceCount) {
        QString s;
        for (int i = 0; i < pieceCount; ++i)
            s += pieces[random(int(pieces.size()))];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString before = randomText(4 + random(30));
        QList<Problem> problems;
        // Draws up to five problems. A draw that lands on a line end is skipped, so a round can
        // have fewer. A problem's length can be zero or run to the end of the text.
        for (int k = random(6); k-- > 0;) {
            // A problem starts on a character, as a tag or a word does, never on a line end.
            const qsizetype offset = random(int(before.size()));
            if (before[offset] != u'\r' && before[offset] != u'\n')
                problems.append(problemAt(before, offset, random(int(before.size() - offset) + 1)));
        }
        TextChanges changes;
        QString after = before;
        for (int k = 1 + random(3); k-- > 0;) {
            const qsizetype pos = random(int(after.size()) + 1);
            // The % 5 keeps each removal to at most four characters. About one edit in three
            // inserts nothing.
            const qsizetype length = random(int(after.size() - pos) + 1) % 5;
            const QString inserted = random(3) ? randomText(random(3)) : QString();
            // The removed text is read from the text as it stands before this edit, so each change
            // is recorded against the result of the ones recorded before it.
            changes.record(pos, after.mid(pos, length), inserted);
            after.replace(pos, length, inserted);
        }
        const QList<Problem> moved = moveProblems(problems, changes, after);

        QList<Problem> expected;
        for (const Problem& p : problems) {
            bool touched = false;
            qsizetype shift = 0;
            // The expected rule works like this. An insertion touches a problem only when it falls
            // strictly inside it. A removal touches it when the two ranges overlap, with an empty
            // problem counting as one character. A change placed wholly before the problem shifts
            // it by the net change in length.
            for (const TextChange& c : changes.changes()) {
                const qsizetype end = c.pos + c.removed.size();
                if (c.removed.isEmpty()
                        ? c.pos > p.offset && c.pos < p.offset + p.length
                        : c.pos < p.offset + std::max<qsizetype>(p.length, 1) && end > p.offset)
                    touched = true;
                else if (c.removed.isEmpty() ? c.pos <= p.offset : end <= p.offset)
                    shift += c.inserted.size() - c.removed.size();
            }
            if (touched)
                continue;
            Problem q = p;
            q.offset += shift;
            std::tie(q.line, q.column) = placeOf(after, q.offset);
            expected.append(q);
        }
        // moveProblems returns its result sorted, so the expected list is sorted the same way
        // before the two are compared.
        sortProblems(expected);
        ASSERT_EQ(moved, expected) << "round " << round << " text " << before.toStdString()
                                   << " changes " << describe(changes);
        for (const Problem& p : moved)
            ASSERT_EQ(after.mid(p.offset, p.length), p.message) << "round " << round;
    }
}

// A check's result arrives after the user typed on: moved through the edits, it says what a
// fresh check of the text as it is now says, wherever the edits did not reach.
TEST(MoveProblems, StaleNestingResultsLandWhereAFreshCheckPutsThem)
{
    // Four nesting faults across lines with both kinds of line end: <b> and <i> crossed, a stray
    // </span>, an extra </div>, and an unclosed <table>.
    const QString before = QStringLiteral("<div>\r\n<b><i>x</b></i>\r\n<p>a</span>\r\n"
                                          "</div></div>\n<table>");
    QString after = before;
    TextChanges changes;
    const auto type = [&](qsizetype pos, const QString& removed, const QString& inserted) {
        changes.record(pos, removed, inserted);
        after.replace(pos, removed.size(), inserted);
    };
    // Inserts a comment of two lines at the start, adds text inside the <p>, and then removes the
    // CR LF before the </div> line, joining it to the line above.
    type(0, QString(), QStringLiteral("<!-- a note\r\n  on two lines -->\n"));
    type(after.indexOf(QStringLiteral("<p>")) + 3, QString(), QStringLiteral("more text "));
    type(after.indexOf(QStringLiteral("\r\n</div>")), QStringLiteral("\r\n"), QString());

    const auto places = [](const QList<Problem>& problems) {
        QList<std::tuple<qsizetype, qsizetype, int, int>> out;
        for (const Problem& p : problems)
            out.append({p.offset, p.length, p.line, p.column});
        return out;
    };
    const QList<Problem> stale = nestingProblems(before);
    ASSERT_EQ(stale.size(), 4);
    // Only offset, length, line and column are compared, so the messages may be worded
    // differently.
    EXPECT_EQ(places(moveProblems(stale, changes, after)), places(nestingProblems(after)));
}

} // namespace
} // namespace pagewick
