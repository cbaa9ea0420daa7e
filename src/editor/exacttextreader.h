#pragma once
// The editing assistance reads the edit control's exact text through this: a stretch at a
// time around the caret, never the whole page; read in place, or copied where the buffer's gap
// cuts it.

#include "assist/textreader.h"
#include "text/textbuffer.h"

namespace pagewick {

class ExactTextReader final : public TextReader {
public:
    explicit ExactTextReader(const TextBuffer& text) : m_text(text) { }

    qsizetype size() const override { return m_text.size(); }
    QStringView read(qsizetype from, qsizetype length, QString& scratch) const override;

private:
    const TextBuffer& m_text;
};

} // namespace pagewick
