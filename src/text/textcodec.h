#pragma once
// How document bytes become text and back. Nothing is ever lost: Windows-1252 maps all 256
// bytes to characters and back, and UTF-8 is taken only for bytes that are valid UTF-8.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace pagewick {

enum class TextEncoding { Windows1252, Utf8 };

// How a document's text is stored as bytes: remembered from the read, used by every write
// (the file itself, and the journal's copy of it).
struct FileFormat {
    TextEncoding encoding = TextEncoding::Windows1252;
    bool bom = false; // a UTF-8 byte-order mark leads the bytes; never with Windows-1252

    static constexpr FileFormat windows1252() { return {}; }
    static constexpr FileFormat utf8(bool bom = false) { return {TextEncoding::Utf8, bom}; }
    constexpr bool isUtf8() const { return encoding == TextEncoding::Utf8; }

    bool operator==(const FileFormat&) const = default;
};

// "Windows-1252", "UTF-8" or "UTF-8 with BOM": what the status bar shows, and what journal
// files carry, so a name once written is never changed.
QString fileFormatName(FileFormat format);
// The format of one of those names; nothing for any other text.
std::optional<FileFormat> fileFormatNamed(QStringView name);

struct DecodedText {
    QString text;
    FileFormat format;
};

// UTF-8 when the bytes are valid UTF-8 and start with a BOM, declare a UTF-8 charset, or
// hold at least one multi-byte sequence; Windows-1252 otherwise.
DecodedText decodeDocument(const QByteArray& bytes);

// Nothing when the text holds a character the format's encoding cannot represent.
std::optional<QByteArray> encodeDocument(const QString& text, FileFormat format);

QString decodeWindows1252(const QByteArray& bytes);
std::optional<QByteArray> encodeWindows1252(const QString& text);

} // namespace pagewick
