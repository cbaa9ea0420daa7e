/*
 * Hands the reader's length and stretch reads to the TextBuffer it refers to, which it does not
 * own.
 */
#include "exacttextreader.h"

#include "editor/textdocument.h"

namespace pagewick {

qsizetype ExactTextReader::size() const
{
    return m_text.length();
}

QStringView ExactTextReader::read(qsizetype from, qsizetype length, QString& scratch) const
{
    return m_text.read(from, length, scratch);
}

} // namespace pagewick
