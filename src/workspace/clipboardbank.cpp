#include "clipboardbank.h"

namespace pagewick {

ClipboardBank::ClipboardBank()
{
    clear();
}

void ClipboardBank::add(const QString& text)
{
    // "Default record" stays; the oldest copied text makes room at the limit.
    if (copiedCount() >= kMaxEntries)
        m_entries.removeAt(1);
    m_entries.append(text);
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
    m_pos = 0;
}

QString ClipboardBank::caption() const
{
    return QStringLiteral("You have ") + QString::number(copiedCount())
        + QStringLiteral(" records.");
}

} // namespace pagewick
