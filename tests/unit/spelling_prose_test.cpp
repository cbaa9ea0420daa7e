/*
 * Exercises the word extraction for spell checking. proseWordsOfLines takes a page's lines, the
 * index of the first line to check and a starting syntax state, and returns the words with their
 * offsets in the page. linesOf splits a page the way an editor view would, and wordsOf verifies
 * that every word stands at its offset. The second test resumes from a carried state:
 * proseWordsOfLine takes a ProseState, appends the words of one line and returns the state after
 * that line.
 */
#include "spelling/prose.h"

#include <QRegularExpression>
#include <QStringList>

#include "support/qtprinters.h"

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// The lines of page as a view hands them over: each without its line end, at its offset.
QList<PageLine> linesOf(const QString& page)
{
    // For example, "a\r\nb" gives "a" at 0 and "b" at 3.
    QList<PageLine> lines;
    qsizetype start = 0;
    // The loop runs up to i == page.size(), so the last line is added even when it is empty.
    for (qsizetype i = 0; i <= page.size(); ++i) {
        if (i == page.size() || page[i] == u'\r' || page[i] == u'\n') {
            lines.append({start, QStringView(page).sliced(start, i - start)});
            // CR LF counts as one line end, so the LF is skipped rather than producing an empty
            // line.
            if (i < page.size() && page[i] == u'\r' && i + 1 < page.size() && page[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    return lines;
}

// The words to check in page, each checked to stand at its offset.
QStringList wordsOf(const QString& page, qsizetype firstChecked = 0,
                    SyntaxState start = SyntaxState::Text)
{
    QStringList out;
    for (const ProseWord& w : proseWordsOfLines(linesOf(page), firstChecked, start)) {
        // A word whose offset is wrong fails here, and the failure message shows the page.
        EXPECT_EQ(page.mid(w.offset, w.word.size()), w.word) << page.toStdString();
        out << w.word;
    }
    return out;
}

struct ProseCase {
    const char* what;
    QString page;
    QStringList words;
};

TEST(Prose, ChecksOnlyWhatPeopleRead)
{
    const QString gothic = QString::fromUtf8("\xF0\x90\x8C\xB0\xF0\x90\x8C\xB1"); // outside the BMP
    // Each expected list shows only the words that are kept, so anything missing from it is meant
    // to be skipped. Words joined by a character reference or by b and i tags are not listed,
    // while &amp;, &nbsp;, br and p split words apart.
    const QList<ProseCase> cases{
        {"running text", "Hello wrold, how are you?", {"Hello", "wrold", "how", "are", "you"}},
        {"tag and attribute names and other values",
         "<p class=\"intro\" id=main>Some text</p>",
         {"Some", "text"}},
        {"alt, title and placeholder",
         "<img src=\"photo.jpg\" alt=\"A smiling dgo\" title='Sunny day'><input "
         "placeholder=\"Your nmae\" value=\"not this\">",
         {"smiling", "dgo", "Sunny", "day", "Your", "nmae"}},
        {"addresses and paths",
         "See http://example.com/pgae and www.example.org or mail me@example.com in C:\\dcos",
         {"See", "and", "or", "mail", "in"}},
        {"entities part words or join them",
         "caf&eacute; au lait &amp; more&nbsp;words, na&#239;ve &lt;tgas&gt;",
         {"au", "lait", "more", "words", "tgas"}},
        {"inline tags join the pieces of a word, others part them",
         "<b>W</b>ord and <i>word</i>s, one<br>two<p>three",
         {"and", "one", "two", "three"}},
        {"scripts, style sheets and comments",
         "<script>var mispeled = 1;</script> text <style>p { colr: red }</style> more "
         "<!-- hidden wrod --> end",
         {"text", "more", "end"}},
        {"capitals, numbers, names and single letters",
         "HTML and CSS in index.html, mp3 files, e.g. my_var a I",
         {"and", "in", "files"}},
        {"apostrophes inside words",
         QStringLiteral("don't it\u2019s 'quoted'"),
         {"don't", QStringLiteral("it\u2019s"), "quoted"}},
        {"letters outside the BMP", QStringLiteral("x ") + gothic + QStringLiteral(" y"), {gothic}},
        {"a start tag over lines, a prose value over lines",
         "<img src=\"a.png\"\r\n     alt=\"A pictrue\">after\n<img alt=\"first\rsecond\" "
         "src=\"x\">tail",
         {"pictrue", "after", "first", "second", "tail"}},
        {"other values over lines",
         "<a href=\"first\nsecond\"\n title=third>link</a>",
         {"third", "link"}},
        {"a comment over lines", "<!-- start\nhidden wrods\n-->shown", {"shown"}},
        {"a script and its tag over lines",
         "<script\ntype='text/javascript'>\nvar wrod;\n</script>\nafter",
         {"after"}},
        {"a style sheet over lines", "<style>\np {\n  colr: red;\n}\n</style>ok", {"ok"}},
    };
    for (const ProseCase& c : cases)
        EXPECT_EQ(wordsOf(c.page), c.words) << c.what;
}

TEST(Prose, ReadsTheVisibleLinesFromTheStateBeforeThem)
{
    // The first visible line is the fourth: a comment opened in the lines before it goes on.
    const QString page = QStringLiteral("<p>fine</p>\n<!-- hidden\nwrods\nmore wrods -->seen\n"
                                        "<img src=\"x\"\n alt=\"visible text\">\nlast line");
    EXPECT_EQ(wordsOf(page, 3), QStringList({"seen", "visible", "text", "last", "line"}));
    // Only the visible lines, with the state their highlighter keeps.
    const QList<PageLine> lines = linesOf(page);
    QList<ProseWord> words;
    ProseState state;
    state.syntax = SyntaxState::Comment;
    proseWordsOfLine(lines[3], state, words);
    ASSERT_EQ(words.size(), 1);
    EXPECT_EQ(words[0].word, QStringLiteral("seen"));
    EXPECT_EQ(words[0].offset, page.indexOf(QStringLiteral("seen")));
    // A tag cut by the line end carries its state to the next line.
    ProseState afterTag = proseWordsOfLine(lines[4], ProseState{}, words);
    EXPECT_EQ(afterTag.tag, ProseState::Tag::Attributes);
}

} // namespace
} // namespace pagewick
