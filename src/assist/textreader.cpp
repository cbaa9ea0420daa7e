/*
 * Serves stretches of a text by document offset, clipping every request to the text, so an offset
 * outside it gives a shorter or empty view instead of failing.
 */
#include "assist/textreader.h"

#include <algorithm>

namespace pagewick {

QStringView StringReader::read(qsizetype from, qsizetype length, QString& /*scratch*/) const
{
    const qsizetype begin = std::clamp<qsizetype>(from, 0, m_text.size());
    // end is never below begin, so a negative length gives an empty view: from 5, length -3 over
    // 10 characters reads [5, 5).
    const qsizetype end
        = std::clamp<qsizetype>(from + std::max<qsizetype>(length, 0), begin, m_text.size());
    return m_text.mid(begin, end - begin);
}

TextWindow::TextWindow(const TextReader& reader, qsizetype from, qsizetype to)
{
    m_start = std::clamp<qsizetype>(from, 0, reader.size());
    const qsizetype end = std::clamp<qsizetype>(to, m_start, reader.size());
    m_text = reader.read(m_start, end - m_start, m_scratch);
}

QStringView TextWindow::mid(qsizetype from, qsizetype to) const
{
    // For a window at 100 holding 50 characters, [90, 120) gives its first 20 characters.
    const qsizetype begin = std::clamp<qsizetype>(from, m_start, end());
    const qsizetype stop = std::clamp<qsizetype>(to, begin, end());
    return m_text.mid(begin - m_start, stop - begin);
}

} // namespace pagewick
