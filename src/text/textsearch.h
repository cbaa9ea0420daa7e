#pragma once
// Find and replace over a document's exact text. Offsets are those of the exact text, so a
// pattern may span a CR LF, and text outside the matches (line ends included) is never
// touched. Plain text, whole words and regular expressions all go through one compiled
// QRegularExpression.
//
// In a regular expression ^ and $ stand at the start and end of every line, and . matches any
// character but a line end; a CR LF, a lone LF and a lone CR each end a line, and a CR LF is
// one line end ($ does not stand between its CR and LF).
//
// A pattern that backtracks too much (such as (a+)+$ over a long run of a) makes the
// regular-expression engine give up. The search then stops: what it returns is not the
// answer, and gaveUp() says so, so that no one reads it as "no match".

#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace pagewick {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
};

struct TextMatch {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    bool operator==(const TextMatch&) const = default;
};

// The result of replacing every match: the whole new text and, so that an editor can apply
// it as one edit, the range of the old text that changed and what stands there now.
struct ReplaceAllResult {
    qsizetype count = 0;
    QString text;
    qsizetype changedStart = 0;  // first changed offset (old and new text agree before it)
    qsizetype changedLength = 0; // characters of the old text from changedStart that changed
    QString changedText;         // what replaces them
};

class TextSearch {
public:
    TextSearch(const QString& pattern, SearchOptions options);

    // False for an empty pattern or a regular expression that does not compile; error()
    // then says why, for the user.
    bool isValid() const;
    QString error() const;

    // The first match starting at or after from; with wrap, the search goes on from the start
    // of the text up to from. Empty matches are skipped: they select nothing.
    std::optional<TextMatch> findNext(const QString& text, qsizetype from, bool wrap) const;
    // The last match ending at or before from; with wrap, the search goes on from the end.
    std::optional<TextMatch> findPrevious(const QString& text, qsizetype from, bool wrap) const;
    // Non-empty matches in the whole text.
    qsizetype countMatches(const QString& text) const;
    // Calls visit with every non-empty match of the whole text in order (the matches that
    // replaceAll replaces), until it returns false.
    void forEachMatch(const QString& text,
                      const std::function<bool(const TextMatch&)>& visit) const;

    // What replaces one match: the replacement as typed, or for a regular expression with
    // \0 ... \9 standing for the captured groups and \\ for a backslash.
    QString replacementFor(const QString& text, const TextMatch& match,
                           const QString& replacement) const;
    // Every non-empty match replaced, in one pass; when the engine gives up, nothing is
    // replaced (the result holds the text as it was and a count of 0).
    ReplaceAllResult replaceAll(const QString& text, const QString& replacement) const;

    // True when the engine gave up during the last call of findNext, findPrevious,
    // countMatches, replacementFor or replaceAll on this search.
    bool gaveUp() const { return m_gaveUp; }

private:
    QString expand(const QString& text, const QRegularExpressionMatch& match,
                   const QString& replacement) const;

    QRegularExpression m_expression;
    QString m_typed; // the regular expression as typed
    SearchOptions m_options;
    bool m_emptyPattern = false;
    mutable bool m_gaveUp = false;
};

} // namespace pagewick
