#pragma once
// The editing assistance reads the edit control's exact text through this: a stretch at a
// time, read from the document's lines around the caret, never the whole page.

#include "assist/textreader.h"

namespace pagewick {

class TextDocument;

class ExactTextReader final : public TextReader {
public:
    explicit ExactTextReader(const TextDocument& text) : m_text(text) { }

    qsizetype size() const override;
    QStringView read(qsizetype from, qsizetype length, QString& scratch) const override;

private:
    const TextDocument& m_text;
};

} // namespace pagewick
