#pragma once
// The problems the page checker found, underlined in the editor: a layer of its own over the
// text (the text and its formats never change), red for errors, orange for warnings, blue for
// notes, and the message as a tooltip where the mouse rests. The underlines follow the
// checker's problems, which move with the edits and drop what an edit touched, so an
// underline never stands at a place its problem no longer names.

#include "validator/pagechecker.h"

#include <QObject>
#include <QTimer>

namespace pagewick {

class ExactTextEdit;
class SelectionLayers;

class ProblemUnderlines : public QObject {
    Q_OBJECT
public:
    // Underlines are made for the problems of the lines in view (and of a screen above and
    // below), at most this many.
    static constexpr int kMostUnderlines = 2000;
    // The longest range a problem covers: the longest tag the checks measure.
    static constexpr qsizetype kLongestRange = 4096;

    ProblemUnderlines(ExactTextEdit& editor, SelectionLayers& layers, PageChecker& checker,
                      QObject* parent = nullptr);

    void setShown(bool shown);
    bool shown() const { return m_shown; }

    // The messages of the problems at offset of the document text, one a line; empty where
    // there is none.
    QString messagesAt(qsizetype offset) const;

    // Brings the layer up to date now (it is otherwise done once the edit under way is over).
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ExactTextEdit& m_editor;
    SelectionLayers& m_layers;
    PageChecker& m_checker;
    QTimer m_refresh;
    bool m_shown = true;
    QObject* m_viewport; // compared only: events still come while the control is going
};

} // namespace pagewick
