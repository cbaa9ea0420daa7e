#include "textcodec.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace pagewick {

namespace {

// Bytes 0x80..0x9F of Windows-1252 as browsers read them; the five unassigned bytes map to
// the C1 controls of the same value so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> windows1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

bool declaresUtf8(const QByteArray& bytes)
{
    // Declarations stand near the top of a page: <meta charset>, http-equiv content, or the
    // XML declaration's encoding.
    static const QRegularExpression declaration(
        QStringLiteral(R"((charset|encoding)\s*=\s*["']?\s*utf-?8)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(4096));
    return declaration.match(head).hasMatch();
}

// Pages are read in blocks whose test compiles to a few vector instructions per block; only
// the rare block that holds what the test looks for is walked byte by byte.
constexpr qsizetype kBlock = 64;

bool hasHighByte(const QByteArray& bytes)
{
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype from = 0; from < bytes.size(); from += kBlock) {
        const qsizetype to = std::min(from + kBlock, bytes.size());
        unsigned char any = 0;
        for (qsizetype i = from; i < to; ++i)
            any |= d[i];
        if (any & 0x80)
            return true;
    }
    return false;
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype from = 0; from < bytes.size(); from += kBlock) {
        const qsizetype to = std::min(from + kBlock, bytes.size());
        // Every byte is its own character, except 0x80..0x9F.
        unsigned char controls = 0;
        for (qsizetype i = from; i < to; ++i) {
            out[i] = in[i];
            controls |= (in[i] & 0xE0) == 0x80 ? 1 : 0;
        }
        if (!controls)
            continue;
        for (qsizetype i = from; i < to; ++i)
            if ((in[i] & 0xE0) == 0x80)
                out[i] = kHighControls[in[i] - 0x80];
    }
    return text;
}

std::optional<QByteArray> encodeWindows1252(const QString& text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            bytes[i] = static_cast<char>(c);
            continue;
        }
        const auto b = windows1252Byte(c);
        if (!b)
            return std::nullopt;
        bytes[i] = *b;
    }
    return bytes;
}

DecodedText decodeDocument(const QByteArray& bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.mid(3) : bytes;
    // Bytes that are not UTF-8 are not decoded as UTF-8 first only to be thrown away.
    if ((bom || hasHighByte(body) || declaresUtf8(body)) && QByteArrayView(body).isValidUtf8()) {
        QStringDecoder utf8(QStringDecoder::Utf8,
                            QStringConverter::Flag::Stateless
                                | QStringConverter::Flag::ConvertInitialBom);
        QString text(utf8.requiredSpace(body.size()), Qt::Uninitialized);
        const QChar* end = utf8.appendToBuffer(text.data(), body);
        text.truncate(end - text.constData());
        if (!utf8.hasError())
            return {std::move(text), FileFormat::utf8(bom)};
    }
    return {decodeWindows1252(bytes), FileFormat::windows1252()};
}

std::optional<QByteArray> encodeDocument(const QString& text, FileFormat format)
{
    if (!format.isUtf8())
        return encodeWindows1252(text);
    QStringEncoder utf8(QStringEncoder::Utf8);
    QByteArray bytes = utf8(text);
    if (utf8.hasError())
        return std::nullopt; // a lone surrogate has no UTF-8 form
    if (format.bom)
        bytes.prepend("\xEF\xBB\xBF");
    return bytes;
}

QString fileFormatName(FileFormat format)
{
    if (!format.isUtf8())
        return QStringLiteral("Windows-1252");
    return format.bom ? QStringLiteral("UTF-8 with BOM") : QStringLiteral("UTF-8");
}

std::optional<FileFormat> fileFormatNamed(QStringView name)
{
    for (const FileFormat format :
         {FileFormat::windows1252(), FileFormat::utf8(false), FileFormat::utf8(true)})
        if (name == fileFormatName(format))
            return format;
    return std::nullopt;
}

} // namespace pagewick
