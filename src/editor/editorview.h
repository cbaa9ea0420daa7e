#pragma once
// Everything the editing view adds around one edit control, each feature a class of its own:
// the line-number gutter, the marks of the caret's line and of matching brackets and tags, the
// keys of indentation, white space and line ends, the long-line marker, word wrap, zoom and
// the element path. Options of the options table come in through setOption().

#include "workspace/options.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>

namespace pagewick {

class CaretMarks;
class ElementPathLabel;
class ExactTextEdit;
class ExactTextReader;
class IndentKeys;
class LineNumberGutter;
class SelectionLayers;
class WhiteSpaceMarks;

class EditorView : public QObject {
    Q_OBJECT
public:
    explicit EditorView(ExactTextEdit* edit);
    ~EditorView() override;

    // The options this view shows; setOption() ignores any other.
    static bool isViewOption(Option option);
    void setOption(Option option, int value);
    int option(Option option) const;

    // Steps of zoom from the font the control started with; bounded.
    void zoom(int steps);
    void resetZoom();
    int zoomSteps() const { return m_zoom; }
    static constexpr int kFewestZoomSteps = -6;
    static constexpr int kMostZoomSteps = 24;

    // Puts the caret in the tag that matches the one it is in; false when there is none.
    bool goToMatchingTag();
    // Selects the element around the selection, and its parent the next time; false when
    // there is none.
    bool selectElement();

    // For the status bar: made here, owned by whoever shows it.
    ElementPathLabel* elementPathLabel() const { return m_pathLabel; }

    LineNumberGutter* gutter() const { return m_gutter; }
    SelectionLayers& layers() const { return *m_layers; }
    CaretMarks* caretMarks() const { return m_marks; }
    IndentKeys* indentKeys() const { return m_indent; }
    WhiteSpaceMarks* whiteSpaceMarks() const { return m_whiteSpace; }
    const ExactTextReader& reader() const { return *m_reader; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setTabStops();

    ExactTextEdit* m_edit;
    QObject* m_viewport; // compared only: events still come while the control is going
    std::unique_ptr<ExactTextReader> m_reader;
    std::unique_ptr<SelectionLayers> m_layers;
    LineNumberGutter* m_gutter;
    CaretMarks* m_marks;
    IndentKeys* m_indent;
    WhiteSpaceMarks* m_whiteSpace;
    QPointer<ElementPathLabel> m_pathLabel;
    std::map<Option, int> m_values;
    int m_zoom = 0;
};

} // namespace pagewick
