#pragma once
// The find and replace bar under the editor: a thin window over TextSearch. It searches the
// editor's exact text, selects what it finds, wraps around at either end and counts the
// matches. Replace all is one edit of the document, recorded once in the history.
//
// Keys typed into the bar never reach the editor, whose key releases mark the document
// changed: Esc closes the bar when it comes up, after which the editor has the focus. Keys of
// the program's commands (with Ctrl or Alt, and the function keys) work here as everywhere in
// the main window: Ctrl+X is Exit, not cut.

#include "text/textsearch.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pagewick {

class ExactTextEdit;
class MarkupTarget;

class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(ExactTextEdit& editor, MarkupTarget& target, QWidget* parent = nullptr);

    // The find row, with the focus in the find box and its text selected. A selection within
    // one line of the editor becomes the text to find.
    void showFind();
    // The find and the replace rows.
    void showReplace();
    // Hides the bar and gives the editor the focus.
    void closeBar();

    // Selects the next match after the selection (or the caret), or the one before it,
    // wrapping around; false, and the bar says why, when there is none.
    bool findNext();
    bool findPrevious();
    // Replaces the selection when it is a match, then finds the next one.
    void replace();
    // Replaces every match as one edit; the number replaced.
    qsizetype replaceAll();

    // With the keys of other editors, their editing keys (copy, cut, paste, select all, undo,
    // redo) work on the text of the box that has the focus instead of running the commands.
    void setEditingKeysInBoxes(bool on) { m_editingKeysInBoxes = on; }

    QLineEdit* findEdit = nullptr;
    QLineEdit* replaceEdit = nullptr;
    QCheckBox* matchCaseBox = nullptr;
    QCheckBox* wholeWordBox = nullptr;
    QCheckBox* regularExpressionBox = nullptr;
    QToolButton* findPreviousButton = nullptr;
    QToolButton* findNextButton = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* replaceAllButton = nullptr;
    QLabel* resultLabel = nullptr;
    QToolButton* closeBarButton = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Direction { Forward, Backward };

    std::optional<TextSearch> validSearch();
    bool step(Direction direction);
    void select(const TextMatch& match);
    void showMatchCount(bool wrapped);
    void showResult(const QString& text, bool problem = false);
    void forgetCount() { m_count.reset(); }

    ExactTextEdit& m_editor;
    MarkupTarget& m_target;
    bool m_editingKeysInBoxes = false;
    QWidget* m_replaceRow = nullptr;
    // The number of matches in the text as it stands; counting reads the whole text, so it is
    // done once per pattern and text, not at every Find next. kUncounted when the
    // regular-expression engine gave up counting.
    static constexpr qsizetype kUncounted = -1;
    std::optional<qsizetype> m_count;
};

} // namespace pagewick
