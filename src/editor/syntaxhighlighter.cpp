#include "editor/syntaxhighlighter.h"

#include "platform/qt/showncolour.h"

#include <QElapsedTimer>
#include <QMetaMethod>
#include <QSignalBlocker>
#include <QTextDocument>
#include <algorithm>

namespace pagewick {

namespace {

// The longest the catching up may hold the event loop before it lets a keystroke through.
constexpr qint64 kSliceMs = 8;

// The state a line was coloured from and the one it ended in; not known for a line that
// waits to be coloured.
class LineSyntax : public QTextBlockUserData {
public:
    bool known = false;
    SyntaxState start = SyntaxState::Text;
    SyntaxState end = SyntaxState::Text;
};

// Nothing for a line not coloured yet.
const LineSyntax* syntaxOf(const QTextBlock& block)
{
    const auto* syntax
        = block.isValid() ? dynamic_cast<const LineSyntax*>(block.userData()) : nullptr;
    return syntax && syntax->known ? syntax : nullptr;
}

struct KindColour {
    SyntaxKind kind;
    QColor colour;
    bool bold = false;
    bool italic = false;
};

const KindColour kKindColours[] = {
    {SyntaxKind::Tag, QColor(26, 26, 166)},
    {SyntaxKind::Attribute, QColor(153, 69, 0)},
    {SyntaxKind::Value, QColor(26, 122, 26)},
    {SyntaxKind::Comment, QColor(128, 128, 128), false, true},
    {SyntaxKind::Entity, QColor(160, 32, 122)},
    {SyntaxKind::Keyword, QColor(26, 26, 166), true},
    {SyntaxKind::String, QColor(26, 122, 26)},
    {SyntaxKind::Number, QColor(176, 90, 0)},
    {SyntaxKind::Property, QColor(153, 69, 0)},
};

} // namespace

SyntaxHighlighter::SyntaxHighlighter(QTextDocument* document, const QPalette& palette)
    : QSyntaxHighlighter(static_cast<QObject*>(document))
{
    setObjectName(QStringLiteral("syntaxHighlighter"));
    for (const KindColour& k : kKindColours) {
        QTextCharFormat& format = m_formats[int(k.kind)];
        format.setForeground(shownColour(k.colour, palette));
        if (k.bold)
            format.setFontWeight(QFont::Bold);
        if (k.italic)
            format.setFontItalic(true);
    }

    const int pass
        = QSyntaxHighlighter::staticMetaObject.indexOfMethod("_q_reformatBlocks(int,int,int)");
    if (pass >= 0)
        m_linePass = QSyntaxHighlighter::staticMetaObject.method(pass);
    m_catchUp.setSingleShot(true);
    m_catchUp.setInterval(0);
    connect(&m_catchUp, &QTimer::timeout, this, &SyntaxHighlighter::catchUp);
    // Before and after Qt's own pass over the lines of an edit, which setDocument() connects.
    connect(document, &QTextDocument::contentsChange, this, &SyntaxHighlighter::noteChange);
    setDocument(document);
    connect(document, &QTextDocument::contentsChange, this, &SyntaxHighlighter::keepPending);

    // Lines coloured by an earlier highlighter are not known to this one: all of them wait.
    // setDocument() leaves Qt waiting, deaf to edits, to colour the whole document when the
    // event loop runs. A pass now ends the wait.
    colourEverythingAgain();
}

void SyntaxHighlighter::useColoursOf(const QPalette& palette)
{
    bool changed = false;
    for (const KindColour& k : kKindColours) {
        const QColor shown = shownColour(k.colour, palette);
        QTextCharFormat& format = m_formats[int(k.kind)];
        if (format.foreground().color() != shown) {
            format.setForeground(shown);
            changed = true;
        }
    }
    if (changed)
        colourEverythingAgain();
}

// As a large change, the pass only marks the lines, and the catching up colours them from
// the top.
void SyntaxHighlighter::colourEverythingAgain()
{
    QTextDocument* doc = document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (auto* syntax = dynamic_cast<LineSyntax*>(b.userData()))
            syntax->known = false;
    m_pending.clear();
    const QSignalBlocker quiet(doc);
    m_largeChange = true;
    rehighlight();
    keepPending();
}

SyntaxHighlighter::~SyntaxHighlighter()
{
    // Taking the colours off changes no text either.
    if (QTextDocument* doc = document()) {
        m_pending.clear();
        const QSignalBlocker quiet(doc);
        setDocument(nullptr);
    }
}

void SyntaxHighlighter::noteChange(int, int, int added)
{
    m_largeChange = added > kLargeChange;
}

std::optional<SyntaxState> SyntaxHighlighter::startStateOf(const QTextBlock& block)
{
    if (const LineSyntax* syntax = syntaxOf(block))
        return syntax->start;
    return std::nullopt;
}

void SyntaxHighlighter::highlightBlock(const QString& text)
{
    const QTextBlock block = currentBlock();
    if (block == m_pendingBlock)
        m_pendingBlock = QTextBlock();
    auto* mine = dynamic_cast<LineSyntax*>(currentBlockUserData());
    if (!mine) {
        mine = new LineSyntax;
        setCurrentBlockUserData(mine);
    }
    const QTextBlock previous = block.previous();
    const LineSyntax* before = syntaxOf(previous);
    if (m_largeChange || (previous.isValid() && !before)) {
        // Left without colours for the catching up, which starts at the first such line of a
        // large change, or is on its way here already.
        mine->known = false;
        if (m_largeChange && !m_pendingBlock.isValid())
            m_pendingBlock = block;
        return;
    }
    const SyntaxState start = before ? before->end : SyntaxState::Text;
    m_spans.clear();
    const SyntaxState end = scanSyntaxLine(text, start, m_spans);
    for (const SyntaxSpan& span : m_spans)
        setFormat(span.start, span.length, m_formats[int(span.kind)]);
    mine->known = true;
    mine->start = start;
    mine->end = end;

    // The next line was coloured from another state than this line ends in now.
    const QTextBlock next = block.next();
    const LineSyntax* after = syntaxOf(next);
    if (next.isValid() && (!after || after->start != end) && !m_pendingBlock.isValid())
        m_pendingBlock = next;
}

void SyntaxHighlighter::keepPending()
{
    m_largeChange = false;
    if (!m_pendingBlock.isValid())
        return;
    const QTextBlock block = m_pendingBlock;
    m_pendingBlock = QTextBlock();
    const bool known = std::any_of(m_pending.begin(), m_pending.end(),
                                   [&](const QTextCursor& c) { return c.block() == block; });
    if (!known)
        m_pending.emplace_back(block);
    m_catchUp.start();
}

// Qt's own pass over the lines of an edit, for one line: rehighlightBlock() does the same
// through a text cursor, which costs three times as much as the colouring itself.
void SyntaxHighlighter::colourLine(const QTextBlock& block)
{
    if (m_linePass.isValid())
        m_linePass.invoke(this, Qt::DirectConnection, Q_ARG(int, block.position()), Q_ARG(int, 0),
                          Q_ARG(int, block.length() - 1));
    else
        rehighlightBlock(block);
}

void SyntaxHighlighter::catchUp()
{
    QElapsedTimer clock;
    clock.start();
    // Only colours change: the document's listeners hear nothing. One edit for the slice, so
    // that the layout hears of its lines once and lays them out when they are drawn, not
    // line by line now.
    const QSignalBlocker quiet(document());
    QTextCursor slice(document());
    slice.beginEditBlock();
    while (!m_pending.empty() && clock.elapsed() < kSliceMs) {
        const auto first = std::min_element(
            m_pending.begin(), m_pending.end(),
            [](const QTextCursor& a, const QTextCursor& b) { return a.position() < b.position(); });
        QTextBlock block = first->block();
        m_pending.erase(first);
        while (block.isValid()) {
            m_pendingBlock = QTextBlock();
            colourLine(block);
            block = m_pendingBlock;
            m_pendingBlock = QTextBlock();
            if (block.isValid() && clock.elapsed() >= kSliceMs) {
                m_pending.emplace_back(block);
                break;
            }
        }
    }
    slice.endEditBlock();
    if (!m_pending.empty())
        m_catchUp.start();
}

} // namespace pagewick
