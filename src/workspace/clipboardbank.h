#pragma once
// The clipboard bank: every text copied or cut since start-up or the last Clear All, after a
// fixed first entry, browsed with the bank dialog's arrows. It lives for the whole run.

#include <QString>
#include <QStringList>

namespace pagewick {

class ClipboardBank {
public:
    // Counters are signed 16-bit in the model; past this many entries after entry 0 the
    // oldest copied text gives way.
    static constexpr int kMaxEntries = 32767;
    // The copied texts together hold at most this many characters (64 MB in memory, two bytes
    // a character); past it the oldest give way too. Twenty copies of a large page would
    // otherwise take gigabytes. The newest copy always stays, alone when it is larger than
    // this by itself.
    static constexpr qsizetype kMaxCharacters = 32 * 1024 * 1024;

    // Entry 0, always there.
    static QString defaultRecord() { return QStringLiteral("Default record"); }

    // Tests lower the character limit to meet it with small texts.
    explicit ClipboardBank(qsizetype maxCharacters = kMaxCharacters);

    // The number of texts copied or cut, which is also the index of the last entry.
    int copiedCount() const { return static_cast<int>(m_entries.size()) - 1; }
    // The entry the arrows step from, 0..copiedCount().
    int position() const { return m_pos; }
    // The text of entry index, or an empty text outside 0..copiedCount().
    QString entry(int index) const { return m_entries.value(index); }
    // The characters of all copied texts together, entry 0 not counted.
    qsizetype characters() const { return m_characters; }

    // Copy or Cut: a new last entry holding text, and the arrows step from it. The oldest
    // copies give way to keep within both limits.
    void add(const QString& text);
    // The arrows: one entry back or forth, stopping at the ends; returns the entry reached.
    QString previous();
    QString next();
    // Clear All: back to the single "Default record", both counters 0.
    void clear();

    // The bank dialog's caption, "You have N records.".
    QString caption() const;

private:
    QStringList m_entries;
    qsizetype m_maxCharacters;
    qsizetype m_characters = 0;
    int m_pos = 0;
};

} // namespace pagewick
