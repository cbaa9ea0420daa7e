#pragma once
// The document under the edit control: the QTextDocument the control shows, and everything
// exact about the text it holds.
//
// QTextDocument keeps one block per line and forgets what ended each line (CR LF, LF, a lone
// CR all become one block break). This document remembers each block's own ending, maps
// positions in the QTextDocument to offsets in the exact text (in which a CR LF counts as two
// characters), and remembers every change until the edit history takes it.
//
// The blocks and their endings are the one copy of the text. The whole text is rebuilt from
// them only for what needs all of it (saving, validating, the journal); an edit reads only the
// blocks it touched. QTextDocument::toPlainText() is never used for document text (it turns
// U+00A0 into a space).
//
// Very long lines (a minified page) are held in pieces of kLongestShownLine characters,
// joined by soft breaks that stand for no character: laying out and drawing one line of
// megabytes at every key would freeze the control that shows it.

#include "text/blockendings.h"
#include "text/textchanges.h"
#include "workspace/documentstatus.h"
#include "workspace/documentview.h"

#include <QObject>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

#include <optional>
#include <utility>

class QAbstractTextDocumentLayout;
class QTextDocument;

namespace pagewick {

class TextDocument : public QObject, public DocumentView {
    Q_OBJECT
public:
    // Lines longer than this are held in pieces of this many characters.
    static constexpr int kLongestShownLine = 2000;

    explicit TextDocument(QObject* parent = nullptr);

    QTextDocument* document() const { return m_doc; }
    // The layout of the control that shows the document. Setting it reports the whole text
    // as new, which changes nothing.
    void setDocumentLayout(QAbstractTextDocumentLayout* layout);

    // DocumentView
    // The text as loaded while no edit followed (shared, free), otherwise rebuilt from the
    // blocks: a pass over the text.
    QString wholeText() const override;
    void setWholeText(const QString& text) override;
    void setFileLabel(const QString& name) override;
    TextChanges takeChanges() override { return std::exchange(m_changes, TextChanges()); }
    TextChanges changes() const override { return m_changes; }
    // The caret goes to the end of the first change that changed anything (see
    // changesWritten()).
    void writeChanges(const TextChanges& changes) override;

    const QString& fileLabel() const { return m_fileLabel; }
    // The text rebuilt from the blocks and their endings, always: for checking that the loaded
    // text and the blocks never part.
    QString textFromBlocks() const;
    // The exact text between two offsets, read from the blocks that hold it. An offset inside
    // a CR LF cuts it.
    QString text(qsizetype start, qsizetype end) const;
    // The exact text [from, from + count), clipped to it, copied into scratch: for the editing
    // assistance, which reads the same stretch around the caret again at every caret move and
    // pause in typing. The stretch read last (up to kKeptForReading characters beyond what one
    // read asks) is kept and only grown by what a read asks beyond it; an edit within
    // kKeptTailEdited characters of its end is made in it too, one further back cuts it there.
    QStringView read(qsizetype from, qsizetype count, QString& scratch) const;
    static constexpr qsizetype kKeptForReading = 1536 * 1024;
    static constexpr qsizetype kKeptTailEdited = 128 * 1024;
    // The length of the exact text, without reading it.
    qsizetype length() const;
    // The character at offset, or a null one outside the text.
    QChar at(qsizetype offset) const;
    // The exact text between two positions of the QTextDocument.
    QString textBetween(int from, int to) const;

    // A position of the QTextDocument as an offset in the exact text, and back. An offset
    // inside a two-character line end stands at the end of its line.
    qsizetype offsetAt(int position) const;
    int positionAt(qsizetype offset) const;

    // The cursor's selection := text, in format; the cursor ends after the text. The text keeps
    // exactly the line ends it carries.
    void replace(QTextCursor& cursor, const QString& text, const QTextCharFormat& format);
    // The exact range [start, end) := text, widened so that it never cuts a CR LF or a
    // surrogate pair in two.
    void replaceRange(qsizetype start, qsizetype end, QString text);

    // Makes these changes, which start from the text shown, as edits of the user's: they are
    // remembered and told together through exactTextEdited.
    void makeChanges(const TextChanges& changes);

    // The control is about to edit at cursor on its own (a key, an input method, a drop, a
    // command of its menu). The document learns of an edit only once its characters are gone,
    // so the lines the edit can touch (the selection's, and one more on either side) are read
    // now; the edit then takes what it removed from them.
    void expectEditAt(const QTextCursor& cursor);

    LineEnd endingOf(const QTextBlock& block) const { return m_endings.at(block.blockNumber()); }
    const BlockEndings& endings() const { return m_endings; }
    // The line break that Enter types: LF in a document that has only LF, CR LF otherwise.
    QString typedLineBreak() const;
    // The line ends as the document knows them, without reading the text: the one style all
    // lines share, or mixed once any line has ended otherwise.
    LineEnds lineEnds() const;

signals:
    // An edit is about to change the text while someone else may still hold a copy of it as
    // it was loaded or last read whole; if they let it go now, the edit leaves one copy.
    void sharedTextAboutToChange();
    // Each change of the exact text once it is made (typing, a paste, an Undo alike): changes
    // lead from the text before to the text now, which the blocks already hold. The many
    // changes of writeChanges() or makeChanges() come together once they are all made, so a
    // listener pays for them once.
    void exactTextEdited(const TextChanges& changes);
    // setWholeText() has put in another text: earlier places mean nothing.
    void wholeTextReplaced();
    // writeChanges() is done; caret is where the first real change ended, or -1 when nothing
    // changed.
    void changesWritten(qsizetype caret);
    void fileLabelChanged(const QString& name);

private:
    void onContentsChange(int position, int removed, int added);
    // The exact text at offset: the characters gone made way for inserted.
    void record(qsizetype offset, const QString& gone, const QString& inserted);
    // Tells the change just made, unless it is part of a batch told at its end.
    void tell(qsizetype offset, const QString& gone, const QString& inserted);
    // Makes each change as one batch, from the end backwards; the caller tells them.
    void applyChanges(const TextChanges& changes);
    void setEnding(const QTextBlock& block, LineEnd end);
    void rejoinBlocks(int firstBlock, int lastBlock);
    // The block holding offset, and the offset its exact text starts at.
    std::pair<QTextBlock, qsizetype> blockAtOffset(qsizetype offset) const;
    QString rebuild() const;
    // Makes m_kept hold [from, to) of the exact text.
    void keepForReading(qsizetype from, qsizetype to) const;

    // The lines an edit of the control's own can touch, read before it (expectEditAt()).
    struct Expected {
        qsizetype start = 0; // exact offset of the text
        QString text;
        bool toEnd = false; // the text reaches the end of the document
    };

    QTextDocument* m_doc;
    BlockEndings m_endings;
    LineEnd m_typedEnding = LineEnd::CrLf;
    TextChanges m_changes; // what changed in the text since the last takeChanges()
    QString m_loaded;      // the text as loaded, while no edit followed
    bool m_loadedHeld = false;
    mutable bool m_handedOut = false; // the whole text was read since the last edit
    mutable QString m_kept;           // the exact text from m_keptStart, as read() last read it
    mutable qsizetype m_keptStart = 0;
    std::optional<Expected> m_expected;
    bool m_ownEdit = false; // an edit of ours is under way and records itself
    bool m_loading = false; // the whole text is being replaced; the endings come after
    bool m_batch = false;   // applyChanges() under way: its changes are told at its end
    QString m_fileLabel;
};

} // namespace pagewick
