#pragma once
// A text that is edited in place at the caret: the characters live in one QString with a gap
// where the last edit happened, so typing anywhere moves only the characters between the old
// and the new place of the gap, never the whole text. Reading the whole text closes the gap
// and shares the string; it is opened again at the next edit, when nobody else holds it.

#include <QString>

namespace pagewick {

class TextBuffer {
public:
    TextBuffer() = default;
    // Shares text; the first edit copies it only if someone else still holds it. Room the
    // text has past its end (its capacity) becomes the first gap.
    explicit TextBuffer(const QString& text);
    // The room a text of this size is given to edit in: a string made with this much capacity
    // to spare takes its first edits without moving.
    static qsizetype spareRoom(qsizetype size);

    qsizetype size() const { return m_size; }
    QChar at(qsizetype i) const { return m_data.constData()[i < m_gapStart ? i : i + m_gapLength]; }
    QString mid(qsizetype pos, qsizetype length) const;
    // [pos, pos + length) where it lies whole on one side of the gap, without a copy; null where
    // the gap cuts it. Good until the next edit.
    QStringView view(qsizetype pos, qsizetype length) const;
    // The whole text, sharing the buffer.
    QString text() const;
    // Someone else holds the buffer, so the next edit would copy all of it.
    bool isShared() const { return !m_data.isDetached(); }

    // text[pos, pos + length) := with.
    void replace(qsizetype pos, qsizetype length, QStringView with);

private:
    void moveGap(qsizetype pos) const;

    // Characters [0, m_gapStart), then the gap, then the rest; its size is m_size + m_gapLength.
    mutable QString m_data;
    mutable qsizetype m_gapStart = 0;
    mutable qsizetype m_gapLength = 0;
    qsizetype m_size = 0;
};

} // namespace pagewick
