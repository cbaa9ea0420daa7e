#pragma once
// The line numbers beside the edit control, in the room its viewport margin leaves. Lines are
// counted as the status bar counts them (CR LF, LF and a lone CR each end one); a long line
// shown in pieces has one number, beside its first piece. Only the lines on the screen are
// read, so scrolling costs the same on any page.

#include <QWidget>

namespace pagewick {

class ExactTextEdit;

class LineNumberGutter : public QWidget {
    Q_OBJECT
public:
    explicit LineNumberGutter(ExactTextEdit* edit);

    // Shows or hides the numbers, giving their room back to the text when hidden.
    void setShown(bool shown);
    // A number the gutter draws: the line (from 1), where it stands, and whether the caret is
    // in that line.
    struct Number {
        qsizetype line;
        QRect place;
        bool current;
    };
    // The numbers that stand in area of the gutter, top down.
    QList<Number> numbersIn(const QRect& area) const;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void updateWidth();
    void place();
    void onUpdateRequest(const QRect& rect, int dy);

    ExactTextEdit* m_edit;
    int m_width = 0;
    int m_caretBlock = -1; // the block whose number is drawn as the caret's
};

} // namespace pagewick
