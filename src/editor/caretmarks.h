#pragma once
// What the caret stands in, marked as it moves: its line, the bracket matching the one beside
// it, and the tag matching the one it is in (void elements, omitted end tags, comments and
// scripts as the nesting check knows them). Each reads the text around the caret only.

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
    // Marks the caret's place now, as the event loop does after a move of the caret or an
    // edit.
    void refresh();

    // The property an extra selection of the matching layer carries, saying what it marks.
    static constexpr int kMarkKind = QTextFormat::UserProperty + 10;
    enum MarkKind { Bracket = 1, TagName, UnmatchedTag };

private:
    QList<QTextEdit::ExtraSelection> matchingMarks() const;
    QTextEdit::ExtraSelection mark(qsizetype from, qsizetype to, MarkKind kind) const;

    ExactTextEdit* m_edit;
    const TextReader& m_reader;
    SelectionLayers& m_layers;
    bool m_currentLine = true;
    bool m_matching = true;
    QTimer m_pending;
};

} // namespace pagewick
