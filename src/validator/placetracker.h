#pragma once
// Line and column of places in a document text, as the status bar counts them: CR LF, LF and
// a lone CR each end one line, and columns count characters from 1, a surrogate pair being
// one character.

#include <QStringView>

namespace pagewick {

// Offsets are met in increasing order, so that the text between two of them is read once.
class PlaceTracker {
public:
    explicit PlaceTracker(QStringView text) : m_data(text.utf16()) { }

    void moveTo(qsizetype offset)
    {
        for (qsizetype i = m_pos; i < offset; ++i) {
            const char16_t c = m_data[i];
            if (c > u'\r' && !isLowSurrogate(c))
                continue;
            if (c == u'\r' || (c == u'\n' && (i == 0 || m_data[i - 1] != u'\r'))) {
                ++m_line;
                m_lineStart = i + 1;
                m_pairsInLine = 0;
            } else if (c == u'\n') {
                m_lineStart = i + 1; // the LF of a CR LF: the CR has counted the line
            } else if (isLowSurrogate(c)) {
                ++m_pairsInLine;
            }
        }
        m_pos = offset;
    }

    int line() const { return m_line; }
    int column() const { return int(m_pos - m_lineStart - m_pairsInLine + 1); }
    // The offset at which the current line starts.
    qsizetype lineStart() const { return m_lineStart; }

private:
    static bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

    const char16_t* m_data;
    qsizetype m_pos = 0;
    int m_line = 1;
    qsizetype m_lineStart = 0;
    qsizetype m_pairsInLine = 0;
};

} // namespace pagewick
