#include "hyperlinks.h"

#include <array>
#include <string_view>

namespace pagewick {

namespace {

constexpr std::array<std::string_view, 10> kPrefixes = {
    "www",   "http://",   "https://", "mailto:",   "ftp://",
    "news:", "gopher://", "file:///", "telnet://", "wais://",
};

// Only A..Z fold: no character outside ASCII may pass for a prefix letter.
char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

bool prefixAt(const QString& text, qsizetype at)
{
    for (const std::string_view prefix : kPrefixes) {
        const auto len = static_cast<qsizetype>(prefix.size());
        if (at + len > text.size())
            continue;
        bool same = true;
        for (qsizetype k = 0; k < len && same; ++k)
            same = asciiLower(text[at + k].unicode()) == char16_t(prefix[k]);
        if (same)
            return true;
    }
    return false;
}

} // namespace

// The pass was first written as an in-place rewrite: the scan position i walks over the
// text while anchors are spliced in front of it. This builds the same result left to right.
// Everything from the unconsumed input index k on is still the original text, so with d the
// growth of the text so far, the in-place scan position is i = k + 1 + d and the in-place
// length is n + d; the limits are checked on those numbers.
std::optional<QString> linkAddresses(const QString& text)
{
    const qsizetype n = text.size();
    QString out;
    out.reserve(n + 64);

    qsizetype k = 0; // next input index not yet copied
    qsizetype d = 0; // characters the anchors added so far
    // The first space at or after k (-1: none left), found lazily so that the whole pass
    // stays linear even when many prefixes have no space after them.
    qsizetype nextSpace = text.indexOf(u' ');

    do {
        const qsizetype i = k + 1 + d;
        const qsizetype length = n + d;
        if (k < n && prefixAt(text, k)) {
            if (length > kLinkPassLimit)
                return std::nullopt;
            if (nextSpace >= 0 && nextSpace < k)
                nextSpace = text.indexOf(u' ', k);
            if (nextSpace < 0) {
                // The search runs to the end of the text and one step beyond it.
                if (length + 1 > kLinkPassLimit)
                    return std::nullopt;
            } else {
                const qsizetype linkLength = nextSpace - k;
                const qsizetype anchorLength = 2 * linkLength + 15;
                if (i + anchorLength > kLinkPassLimit)
                    return std::nullopt;
                const QStringView link = QStringView(text).mid(k, linkLength);
                out.append(QLatin1String("<a href=\""));
                out.append(link);
                out.append(QLatin1String("\">"));
                out.append(link);
                out.append(QLatin1String("</a>"));
                k = nextSpace;
                d += linkLength + 15;
            }
        }
        // Step to the next position.
        if (k + 1 + d + 1 > kLinkPassLimit)
            return std::nullopt;
        if (k < n)
            out.append(text[k]);
        ++k;
        // In-place: go on while i < length - 9, that is k + 1 + d < n + d - 9.
    } while (k < n - 10);

    if (k < n)
        out.append(QStringView(text).mid(k));
    return out;
}

} // namespace pagewick
