#include "exacttextreader.h"

#include "editor/textdocument.h"

#include <algorithm>

namespace pagewick {

qsizetype ExactTextReader::size() const
{
    return m_text.length();
}

QStringView ExactTextReader::read(qsizetype from, qsizetype length, QString& scratch) const
{
    const qsizetype size = m_text.length();
    from = std::clamp<qsizetype>(from, 0, size);
    length = std::clamp<qsizetype>(length, 0, size - from);
    scratch = m_text.text(from, from + length);
    return scratch;
}

} // namespace pagewick
