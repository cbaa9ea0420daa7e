#pragma once
// What the caret stands in, marked as it moves: its line, the bracket matching the one beside
// it, and the tag matching the one it is in (void elements, omitted end tags, comments and
// scripts as the nesting check knows them). Each reads the text around the caret only.
// The caret's line is a band painted under the text across the viewport, not a selection of
// the control: a full-width selection has the control draw the caret's block three times
// over, clipped by paths, at every key.
// While the user types, the matching marks wait for a pause: they go at the first key and come
// back kTypingPauseMs after the last, so a key never pays for finding a partner tag; a caret
// moved without an edit has them at once.

#include "editor/selectionlayers.h"

#include <QObject>
#include <QTimer>

namespace pagewick {

class ExactTextEdit;
class TextReader;

class CaretMarks : public QObject {
    Q_OBJECT
public:
    CaretMarks(ExactTextEdit* edit, const TextReader& reader, SelectionLayers& layers);

    void setCurrentLineShown(bool shown);
    void setMatchingShown(bool shown);
    // Marks the caret's place now, as the event loop does after a move of the caret, and
    // kTypingPauseMs after the last edit.
    void refresh();

    static constexpr int kTypingPauseMs = 150;

    // The band of the caret's line in viewport coordinates, the viewport's whole width; empty
    // when the current line is not shown.
    QRect currentLineBand() const;

    // The property an extra selection of the matching layer carries, saying what it marks.
    static constexpr int kMarkKind = QTextFormat::UserProperty + 10;
    enum MarkKind { Bracket = 1, TagName, UnmatchedTag };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Repaints the band where it was and where it is now, once the caret has left its line.
    void moveBand();
    QList<QTextEdit::ExtraSelection> matchingMarks() const;
    QTextEdit::ExtraSelection mark(qsizetype from, qsizetype to, MarkKind kind) const;

    ExactTextEdit* m_edit;
    const TextReader& m_reader;
    SelectionLayers& m_layers;
    bool m_currentLine = true;
    bool m_matching = true;
    bool m_edited = false; // since the last refresh: the matching marks wait for a pause
    QRect m_band;          // where the band was last asked to be painted
    bool m_scrolled = false; // since then: the band painted has moved with the lines
    QTimer m_pending;
    QTimer m_typingPause;
};

} // namespace pagewick
