#include "validator/tidycheck.h"

#include <QByteArray>
#include <QHash>

#include <tidy.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace pagewick {

namespace {

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// The copy tidy reads: UTF-8, every line end (CR LF, LF, a lone CR) one LF. Tidy counts lines
// as the document does, but after a lone CR it goes on counting the new line's columns from
// where the old line ended; with LF alone its columns are the same on every line.
QByteArray tidyInput(QStringView text)
{
    QByteArray bytes = text.toUtf8();
    char* data = bytes.data();
    const qsizetype n = bytes.size();
    const char* cr = static_cast<const char*>(std::memchr(data, '\r', std::size_t(n)));
    if (!cr)
        return bytes;
    qsizetype write = cr - data;
    for (qsizetype read = write; read < n; ++read) {
        const char c = data[read];
        if (c != '\r')
            data[write++] = c;
        else if (read + 1 >= n || data[read + 1] != '\n')
            data[write++] = '\n';
    }
    bytes.truncate(write);
    return bytes;
}

// Tidy's column of a character, counted from 1 on each line: every character takes one
// column, a tab too (the tab size is set to 1), except the C0 controls other than the tab,
// which tidy drops, and a byte order mark at the very start.
class TidyPlaces {
public:
    explicit TidyPlaces(QStringView text) : m_text(text) { }

    struct Place {
        qsizetype offset = 0;
        qsizetype lineStart = 0;
        int line = 0;
    };

    // The offset of tidy's line and column, met in increasing order. A place past the end of
    // its line is the line's end, a line past the last one the end of the text.
    Place find(int line, int column)
    {
        while (m_line < line) {
            if (!advanceLine())
                return {m_text.size(), m_lineStart, m_line};
        }
        if (m_cursorLine != m_line) {
            m_cursorLine = m_line;
            m_cursor = m_lineStart;
            m_cursorColumn = 1;
            skipUncounted();
        }
        const qsizetype n = m_text.size();
        while (m_cursorColumn < column && m_cursor < n && !isLineEnd(m_text[m_cursor])) {
            m_cursor += QChar::isHighSurrogate(m_text[m_cursor].unicode()) && m_cursor + 1 < n
                    && QChar::isLowSurrogate(m_text[m_cursor + 1].unicode())
                ? 2
                : 1;
            ++m_cursorColumn;
            skipUncounted();
        }
        return {m_cursor, m_lineStart, m_line};
    }

private:
    bool advanceLine()
    {
        const qsizetype n = m_text.size();
        qsizetype i = m_lineStart;
        while (i < n && !isLineEnd(m_text[i]))
            ++i;
        if (i >= n)
            return false;
        i += (m_text[i] == u'\r' && i + 1 < n && m_text[i + 1] == u'\n') ? 2 : 1;
        m_lineStart = i;
        ++m_line;
        return true;
    }

    void skipUncounted()
    {
        const qsizetype n = m_text.size();
        while (m_cursor < n) {
            const char16_t c = m_text[m_cursor].unicode();
            const bool uncounted = (c < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
                || (c == 0xFEFF && m_cursor == 0);
            if (!uncounted)
                return;
            ++m_cursor;
        }
    }

    QStringView m_text;
    int m_line = 1;
    qsizetype m_lineStart = 0;
    int m_cursorLine = 0;
    qsizetype m_cursor = 0;
    int m_cursorColumn = 1;
};

// How much of the text a problem at offset covers: a whole tag, a whole entity, or else one
// character.
qsizetype problemLength(QStringView text, qsizetype offset)
{
    const qsizetype n = text.size();
    if (offset >= n)
        return 0;
    const QChar first = text[offset];
    if (first == u'<') {
        constexpr qsizetype kLongestTag = 4096;
        const qsizetype limit = std::min(n, offset + kLongestTag);
        char16_t quote = 0;
        bool afterEquals = false;
        qsizetype nameEnd = offset + 1;
        while (nameEnd < limit && !isSpace(text[nameEnd]) && text[nameEnd] != u'>'
               && text[nameEnd] != u'<')
            ++nameEnd;
        for (qsizetype i = nameEnd; i < limit; ++i) {
            const char16_t c = text[i].unicode();
            if (quote) {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == u'>')
                return i + 1 - offset;
            if (c == u'<')
                break;
            if ((c == u'"' || c == u'\'') && afterEquals)
                quote = c;
            if (!isSpace(QChar(c)))
                afterEquals = c == u'=';
        }
        return nameEnd - offset; // never closed: its name
    }
    if (first == u'&') {
        qsizetype i = offset + 1;
        while (i < n && i - offset < 40 && (text[i].isLetterOrNumber() || text[i] == u'#'))
            ++i;
        if (i < n && text[i] == u';')
            ++i;
        return i - offset;
    }
    if (first.isHighSurrogate() && offset + 1 < n && text[offset + 1].isLowSurrogate())
        return 2;
    return 1;
}

struct Diagnostic {
    int line = 0;
    int column = 0;
    ProblemSeverity severity = ProblemSeverity::Warning;
    ProblemSource source = ProblemSource::Tidy;
    QString message;
};

// What a run collects, reached from tidy's callbacks through the document's app data.
struct Collector {
    TidyOptions options;
    std::vector<Diagnostic> diagnostics;
    QHash<QByteArray, QString> messages; // the same text once, however often it is said

    void add(TidyMessage message)
    {
        Diagnostic d;
        switch (tidyGetMessageLevel(message)) {
        case TidyInfo:
            if (!options.info)
                return;
            d.severity = ProblemSeverity::Info;
            break;
        case TidyWarning:
            if (!options.warnings)
                return;
            d.severity = ProblemSeverity::Warning;
            break;
        case TidyAccess:
            if (options.accessibility <= 0)
                return;
            d.severity = ProblemSeverity::Warning;
            d.source = ProblemSource::Accessibility;
            break;
        case TidyError:
        case TidyBadDocument:
        case TidyFatal:
            d.severity = ProblemSeverity::Error;
            break;
        default: // configuration reports and the summary dialogue
            return;
        }
        d.line = std::max(0, tidyGetMessageLine(message));
        d.column = std::max(0, tidyGetMessageColumn(message));
        const QByteArray text(tidyGetMessage(message));
        auto it = messages.find(text);
        if (it == messages.end())
            it = messages.insert(text, QString::fromUtf8(text));
        d.message = *it;
        diagnostics.push_back(std::move(d));
    }
};

Bool TIDY_CALL onMessage(TidyMessage message)
{
    auto* collector = static_cast<Collector*>(tidyGetAppData(tidyGetMessageDoc(message)));
    collector->add(message);
    return no; // tidy itself reports nothing
}

void TIDY_CALL discardByte(void*, byte) { }

// The bytes tidy reads; the page ends early once the run is cancelled.
struct Source {
    const char* data = nullptr;
    qsizetype pos = 0;
    qsizetype size = 0;
    const std::atomic<bool>* cancel = nullptr;
    bool cancelled = false;

    static int TIDY_CALL getByte(void* self)
    {
        auto* s = static_cast<Source*>(self);
        if (s->pos >= s->size)
            return int(EndOfStream);
        if ((s->pos & 0xFFFF) == 0 && s->cancel && s->cancel->load(std::memory_order_relaxed)) {
            s->cancelled = true;
            s->size = s->pos;
            return int(EndOfStream);
        }
        return static_cast<unsigned char>(s->data[s->pos++]);
    }
    static void TIDY_CALL ungetByte(void* self, byte)
    {
        auto* s = static_cast<Source*>(self);
        if (s->pos > 0)
            --s->pos;
    }
    static Bool TIDY_CALL atEnd(void* self)
    {
        auto* s = static_cast<Source*>(self);
        return s->pos >= s->size ? yes : no;
    }
};

class TidyDocument {
public:
    TidyDocument() : m_doc(tidyCreate()) { }
    ~TidyDocument() { tidyRelease(m_doc); }
    TidyDocument(const TidyDocument&) = delete;
    TidyDocument& operator=(const TidyDocument&) = delete;
    TidyDoc get() const { return m_doc; }

private:
    TidyDoc m_doc;
};

bool configure(TidyDoc doc, const TidyOptions& options, bool html5)
{
    constexpr ulong kAllErrors = 1ul << 30; // tidy lists six errors unless told otherwise
    return tidyOptSetBool(doc, TidyQuiet, yes) && tidyOptSetBool(doc, TidyShowMarkup, no)
        && tidyOptSetBool(doc, TidyShowWarnings, options.warnings ? yes : no)
        && tidyOptSetBool(doc, TidyShowInfo, options.info ? yes : no)
        && tidyOptSetInt(doc, TidyShowErrors, kAllErrors)
        && tidyOptSetInt(doc, TidyAccessibilityCheckLevel,
                         ulong(std::clamp(options.accessibility, 0, 3)))
        && tidyOptSetInt(doc, TidyTabSize, 1)
        && tidyOptSetValue(doc, TidyDoctype, html5 ? "html5" : "auto")
        && tidySetInCharEncoding(doc, "utf8") == 0;
}

QList<Problem> placed(QStringView text, std::vector<Diagnostic>& diagnostics)
{
    // Tidy reports in the order its passes find things; its places are read in order.
    std::vector<std::size_t> order(diagnostics.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Diagnostic& x = diagnostics[a];
        const Diagnostic& y = diagnostics[b];
        return x.line != y.line ? x.line < y.line : x.column < y.column;
    });
    QList<Problem> problems;
    problems.reserve(qsizetype(diagnostics.size()));
    TidyPlaces places(text);
    for (const std::size_t i : order) {
        Diagnostic& d = diagnostics[i];
        Problem p;
        p.severity = d.severity;
        p.source = d.source;
        p.message = std::move(d.message);
        if (d.line > 0) {
            const TidyPlaces::Place place = places.find(d.line, std::max(1, d.column));
            p.offset = place.offset;
            p.length = problemLength(text, place.offset);
            p.line = place.line;
            p.column = int(place.offset - place.lineStart + 1);
        }
        problems.append(std::move(p));
    }
    sortProblems(problems);
    return problems;
}

} // namespace

DeclaredDocumentType declaredDocumentType(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && text[i] == QChar(0xFEFF))
        ++i;
    // Only white space, comments and an XML declaration may stand before it.
    while (i < n) {
        if (isSpace(text[i])) {
            ++i;
        } else if (text.sliced(i).startsWith(u"<!--")) {
            const qsizetype end = text.indexOf(u"-->", i + 4);
            if (end < 0)
                return {};
            i = end + 3;
        } else if (text.sliced(i).startsWith(u"<?")) {
            const qsizetype end = text.indexOf(u'>', i + 2);
            if (end < 0)
                return {};
            i = end + 1;
        } else {
            break;
        }
    }
    const QStringView rest = text.sliced(i);
    if (!rest.startsWith(u"<!doctype", Qt::CaseInsensitive))
        return {};
    const qsizetype end = rest.indexOf(u'>');
    if (end < 0)
        return {};
    const QStringView declaration = rest.first(end + 1);
    // "<!DOCTYPE html>" and its legacy form "<!DOCTYPE html SYSTEM "about:legacy-compat">".
    QString words = declaration.sliced(9, declaration.size() - 10).toString().simplified();
    words.remove(u'"');
    words.remove(u'\'');
    const bool html5 = words.compare(u"html", Qt::CaseInsensitive) == 0
        || words.compare(u"html system about:legacy-compat", Qt::CaseInsensitive) == 0;
    return {html5, declaration.toString()};
}

TidyResult runTidy(QStringView text, const TidyOptions& options, const std::atomic<bool>* cancel)
{
    TidyResult result;
    TidyDocument doc;
    Collector collector;
    collector.options = options;
    tidySetAppData(doc.get(), &collector);
    tidySetMessageCallback(doc.get(), onMessage);
    TidyOutputSink nowhere;
    tidyInitSink(&nowhere, nullptr, discardByte);
    tidySetErrorSink(doc.get(), &nowhere);
    if (!configure(doc.get(), options, declaredDocumentType(text).html5)) {
        result.failure = QStringLiteral("Tidy does not take the options of the check.");
        return result;
    }

    const QByteArray input = tidyInput(text);
    Source source{input.constData(), 0, input.size(), cancel};
    TidyInputSource tidySource;
    tidyInitSource(&tidySource, &source, Source::getByte, Source::ungetByte, Source::atEnd);
    const int status = tidyParseSource(doc.get(), &tidySource);
    if (status < 0) {
        result.failure = QStringLiteral("Tidy could not read the page.");
    } else if (!source.cancelled) {
        // The second pass finds what HTML5 dropped (<font>, bgcolor) and what is proprietary.
        tidyCleanAndRepair(doc.get());
        tidyRunDiagnostics(doc.get());
        result.complete = !source.cancelled;
    }
    result.problems = placed(text, collector.diagnostics);
    return result;
}

} // namespace pagewick
