#pragma once
// How document bytes become text and back. Nothing is ever lost: Windows-1252 maps all 256
// bytes to characters and back, and UTF-8 is taken only for bytes that are valid UTF-8.

#include <QByteArray>
#include <QString>
#include <optional>

namespace pagewick {

enum class TextEncoding { Windows1252, Utf8 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Windows1252;
    bool bom = false; // a UTF-8 byte-order mark stood at the start and is written back
};

// UTF-8 when the bytes are valid UTF-8 and start with a BOM, declare a UTF-8 charset, or
// hold at least one multi-byte sequence; Windows-1252 otherwise.
DecodedText decodeDocument(const QByteArray& bytes);

// Nothing when the text holds a character the encoding cannot represent.
std::optional<QByteArray> encodeDocument(const QString& text, TextEncoding encoding, bool bom);

QString decodeWindows1252(const QByteArray& bytes);
std::optional<QByteArray> encodeWindows1252(const QString& text);

} // namespace pagewick
