#include "exacttextreader.h"

#include <algorithm>

namespace pagewick {

QStringView ExactTextReader::read(qsizetype from, qsizetype length, QString& scratch) const
{
    from = std::clamp<qsizetype>(from, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - from);
    // Most stretches lie on one side of the edit's gap and are read where they are.
    if (const QStringView whole = m_text.view(from, length); !whole.isNull())
        return whole;
    scratch = m_text.mid(from, length);
    return scratch;
}

} // namespace pagewick
