#pragma once
// Drawn over the edit control's text: when white space is shown, a dot in each space, an arrow
// across each tab and what ends each line (CR LF, LF, a lone CR, ...), so a mixed ending can be
// seen; and a thin line at a chosen column, where long lines begin. Only the lines being drawn
// are read. The marks are drawn here rather than by the control's own option for spaces and
// tabs, which shapes every space as a piece of text of its own at every key.

#include <QFont>
#include <QStaticText>
#include <QWidget>

#include <array>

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

    // A space or a tab as drawn: where its character stands in the viewport.
    struct Space {
        QRectF place;
        bool tab;
    };
    // The spaces and tabs of the lines that stand in area of the viewport, top down.
    QList<Space> spacesIn(const QRect& area) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void place();
    void showIfNeeded();
    // The mark after a line that ends in end, laid out once for the font of the marks.
    const QStaticText& endingText(int end, const QFont& font);

    ExactTextEdit* m_edit;
    QObject* m_viewport; // compared only: events still come while the control is going
    bool m_whiteSpace = false;
    int m_column = 0;
    QFont m_markFont;
    std::array<QStaticText, 8> m_endingTexts;
};

} // namespace pagewick
