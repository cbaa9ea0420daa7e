#pragma once
// The editor window: the file label, the Previous / Next / Close buttons and the edit control
// showing the current document; the label shows the name the workspace gives the document.
// Every command that writes markup goes through insertSnippet().

#include "editor/exacttextedit.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QSplitter;
class QToolButton;

namespace pagewick {

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    explicit EditorWindow(QWidget* parent = nullptr);

    ExactTextEdit* editor = nullptr;
    QLabel* fileLabel = nullptr;
    QToolButton* previousButton = nullptr;
    QToolButton* nextButton = nullptr;
    QToolButton* closeButton = nullptr;
    QSplitter* editorSplitter = nullptr; // the edit control, and under it any bottom panel

    // Puts text at the caret (replacing any selection) in the given colour; what is typed
    // next is black. Marks nothing changed: callers follow with Workspace::markChanged().
    void insertSnippet(const QString& text, const QColor& color);

    // Puts panel under the edit control (and any panel already there), a quarter of the
    // height at first, or its own height when that is fixed; the user drags the splitter
    // between them, and hiding the panel gives the edit control the whole height.
    void setBottomPanel(QWidget* panel);
    // Puts bar (the document tabs) between the buttons and the edit control, at the height it
    // asks for while it shows; hidden, the edit control takes its place.
    void setTopBar(QWidget* bar);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layOut();

    QWidget* m_topBar = nullptr;
};

} // namespace pagewick
