#pragma once
// How the assistance reads a document: a stretch of characters at a time, by offset, so that a
// view lends what lies around the caret without copying or joining the whole text. Offsets
// count characters of the exact text (a CR LF is two), in and out of every assist function.

#include <QString>
#include <QStringView>

namespace pagewick {

class TextReader {
public:
    virtual ~TextReader() = default;

    virtual qsizetype size() const = 0;

    // The characters [from, from + length), clipped to the text. The view stays valid while
    // the text is unchanged and scratch is untouched; a reader over text that is not one
    // string (the lines of a document) copies the stretch into scratch and views that.
    virtual QStringView read(qsizetype from, qsizetype length, QString& scratch) const = 0;
};

// A reader over one string, which the caller keeps alive and unchanged while it is read.
class StringReader final : public TextReader {
public:
    explicit StringReader(QStringView text) : m_text(text) { }

    qsizetype size() const override { return m_text.size(); }
    QStringView read(qsizetype from, qsizetype length, QString& scratch) const override;

private:
    QStringView m_text;
};

// A stretch of a document: its characters, and the document offset of the first.
class TextWindow {
public:
    TextWindow() = default;
    // Reads [from, to) of reader, clipped to the text.
    TextWindow(const TextReader& reader, qsizetype from, qsizetype to);

    qsizetype start() const { return m_start; }
    qsizetype end() const { return m_start + m_text.size(); }
    QStringView text() const { return m_text; }
    // The character at document offset pos, or 0 outside the window.
    char16_t at(qsizetype pos) const
    {
        return pos >= m_start && pos < end() ? m_text[pos - m_start].unicode() : u'\0';
    }
    // Document offsets [from, to) clipped to the window.
    QStringView mid(qsizetype from, qsizetype to) const;

private:
    QString m_scratch;
    QStringView m_text;
    qsizetype m_start = 0;
};

// Characters [from, to) of a document.
struct TextRange {
    qsizetype from = 0;
    qsizetype to = 0;

    qsizetype length() const { return to - from; }
    bool isEmpty() const { return to <= from; }
    bool contains(qsizetype pos) const { return pos >= from && pos < to; }
    bool contains(const TextRange& other) const { return other.from >= from && other.to <= to; }
    bool operator==(const TextRange&) const = default;
};

// An edit for the view to make: the characters [from, from + length) give way to text, as
// a TextChanges change takes it. A list of edits is in document order, each in the offsets of
// the text before any of them, and the view makes them as one Undo step.
struct TextEdit {
    qsizetype from = 0;
    qsizetype length = 0;
    QString text;

    bool operator==(const TextEdit&) const = default;
};

} // namespace pagewick
