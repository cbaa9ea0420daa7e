#include "clipboardbank.h"

namespace pagewick {

ClipboardBank::ClipboardBank(qsizetype maxCharacters) : m_maxCharacters(maxCharacters)
{
    clear();
}

void ClipboardBank::add(const QString& text)
{
    // "Default record" stays; the oldest copied texts make room at either limit.
    // They go in one step: a large copy may push out thousands of small ones.
    qsizetype dropped = 0;
    while (dropped < copiedCount()
           && (copiedCount() - dropped >= kMaxEntries
               || m_characters + text.size() > m_maxCharacters)) {
        ++dropped;
        m_characters -= m_entries.at(dropped).size();
    }
    m_entries.remove(1, dropped);
    m_entries.append(text);
    m_characters += text.size();
    m_pos = copiedCount();
}

QString ClipboardBank::previous()
{
    if (m_pos > 0)
        --m_pos;
    return entry(m_pos);
}

QString ClipboardBank::next()
{
    if (m_pos < copiedCount())
        ++m_pos;
    return entry(m_pos);
}

void ClipboardBank::clear()
{
    m_entries = QStringList{defaultRecord()};
    m_characters = 0;
    m_pos = 0;
}

QString ClipboardBank::caption() const
{
    return QStringLiteral("You have ") + QString::number(copiedCount())
        + QStringLiteral(" records.");
}

} // namespace pagewick
