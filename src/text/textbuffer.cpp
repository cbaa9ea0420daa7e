#include "textbuffer.h"

#include <algorithm>
#include <cstring>

namespace pagewick {

namespace {

void moveChars(QChar* to, const QChar* from, qsizetype count)
{
    if (count > 0)
        std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(QChar));
}

// Less room than this is not worth taking as a gap.
constexpr qsizetype kLeastRoom = 256;

} // namespace

qsizetype TextBuffer::spareRoom(qsizetype size)
{
    return std::clamp<qsizetype>(size / 64, 1024, qsizetype(1) << 18);
}

TextBuffer::TextBuffer(const QString& text)
    : m_data(text), m_gapStart(text.size()), m_size(text.size())
{
}

QString TextBuffer::mid(qsizetype pos, qsizetype length) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_size);
    length = std::clamp<qsizetype>(length, 0, m_size - pos);
    const QChar* d = m_data.constData();
    if (pos + length <= m_gapStart)
        return QString(d + pos, length);
    if (pos >= m_gapStart)
        return QString(d + pos + m_gapLength, length);
    QString out;
    out.reserve(length);
    out.append(QStringView(d + pos, m_gapStart - pos));
    out.append(QStringView(d + m_gapStart + m_gapLength, pos + length - m_gapStart));
    return out;
}

QStringView TextBuffer::view(qsizetype pos, qsizetype length) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_size);
    length = std::clamp<qsizetype>(length, 0, m_size - pos);
    const QChar* d = m_data.constData();
    if (length == 0)
        return QStringView(u"", 0);
    if (pos + length <= m_gapStart)
        return QStringView(d + pos, length);
    if (pos >= m_gapStart)
        return QStringView(d + pos + m_gapLength, length);
    return {};
}

QString TextBuffer::text() const
{
    if (m_gapLength > 0) {
        moveGap(m_size);
        m_data.resize(m_size); // keeps the allocation for the next gap
        m_gapLength = 0;
    }
    return m_data;
}

void TextBuffer::moveGap(qsizetype pos) const
{
    if (pos == m_gapStart)
        return;
    if (m_gapLength > 0) {
        QChar* d = m_data.data();
        if (pos < m_gapStart)
            moveChars(d + pos + m_gapLength, d + pos, m_gapStart - pos);
        else
            moveChars(d + m_gapStart, d + m_gapStart + m_gapLength, pos - m_gapStart);
    }
    m_gapStart = pos;
}

void TextBuffer::replace(qsizetype pos, qsizetype length, QStringView with)
{
    pos = std::clamp<qsizetype>(pos, 0, m_size);
    length = std::clamp<qsizetype>(length, 0, m_size - pos);
    const qsizetype growth = with.size() - length;
    if (m_data.isDetached() ? m_gapLength < growth : true) {
        // A new gap: large enough that typing goes on for a while before the next one, small
        // beside the text. Room the string already has past its end is used as it is: moving
        // a large text to a larger allocation may copy all of it.
        const qsizetype room = m_data.capacity() - m_size - m_gapLength;
        qsizetype gap = std::max<qsizetype>(growth, 0) + spareRoom(m_size);
        if (m_data.isDetached() && room >= std::max<qsizetype>(growth, kLeastRoom))
            gap = m_gapLength + room;
        const qsizetype tail = m_size - m_gapStart;
        if (m_data.isDetached()) {
            // Exactly this much more: growing by the string's own rule would double a large
            // allocation.
            m_data.reserve(m_size + gap);
            m_data.resize(m_size + gap);
            QChar* d = m_data.data();
            moveChars(d + m_gapStart + gap, d + m_gapStart + m_gapLength, tail);
        } else {
            QString fresh(m_size + gap, Qt::Uninitialized);
            std::memcpy(fresh.data(), m_data.constData(),
                        static_cast<std::size_t>(m_gapStart) * sizeof(QChar));
            std::memcpy(fresh.data() + m_gapStart + gap,
                        m_data.constData() + m_gapStart + m_gapLength,
                        static_cast<std::size_t>(tail) * sizeof(QChar));
            m_data = std::move(fresh);
        }
        m_gapLength = gap;
    }
    // The gap right after the removed characters swallows them, then takes the new ones.
    moveGap(pos + length);
    m_gapStart = pos;
    m_gapLength += length;
    if (!with.isEmpty())
        std::memcpy(m_data.data() + pos, with.data(),
                    static_cast<std::size_t>(with.size()) * sizeof(QChar));
    m_gapStart += with.size();
    m_gapLength -= with.size();
    m_size += growth;
}

} // namespace pagewick
