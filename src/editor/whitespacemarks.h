#pragma once
// Drawn over the edit control's text: what ends each line (CR LF, LF, a lone CR, ...), shown
// with the spaces and tabs when white space is shown, so a mixed ending can be seen; and a thin
// line at a chosen column, where long lines begin. Only the lines on the screen are read.

#include <QWidget>

namespace pagewick {

class ExactTextEdit;

class WhiteSpaceMarks : public QWidget {
    Q_OBJECT
public:
    explicit WhiteSpaceMarks(ExactTextEdit* edit);

    void setWhiteSpaceShown(bool shown);
    bool whiteSpaceShown() const { return m_whiteSpace; }
    // 0 for no marker.
    void setMarkerColumn(int column);
    int markerColumn() const { return m_column; }

    // The mark drawn after a line that ends in end ("CRLF", "LF", "CR", ...); none for the soft
    // break between the pieces of a long line.
    static QString endingMark(int end);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void place();
    void showIfNeeded();

    ExactTextEdit* m_edit;
    QObject* m_viewport; // compared only: events still come while the control is going
    bool m_whiteSpace = false;
    int m_column = 0;
};

} // namespace pagewick
