#include "exacttextreader.h"

#include <algorithm>

namespace pagewick {

QStringView ExactTextReader::read(qsizetype from, qsizetype length, QString& scratch) const
{
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - from);
    scratch = m_text.mid(from, length);
    return scratch;
}

} // namespace pagewick
