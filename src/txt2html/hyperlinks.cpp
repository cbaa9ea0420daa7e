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

bool prefixAt(QStringView text, qsizetype at)
{
    // Most characters start no prefix at all: settle those on the first letter.
    switch (asciiLower(text[at].unicode())) {
    case u'w':
    case u'h':
    case u'm':
    case u'f':
    case u'n':
    case u'g':
    case u't':
        break;
    default:
        return false;
    }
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

// Where the last `count` characters of the text begin, a surrogate pair counting as one
// character.
qsizetype startOfLastCharacters(QStringView text, int count)
{
    qsizetype at = text.size();
    for (int c = 0; c < count && at > 0; ++c) {
        --at;
        if (at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate())
            --at;
    }
    return at;
}

} // namespace

// The pass was first written as an in-place rewrite: a scan position walks over the text
// while anchors are spliced in front of it, and stops ten characters before the (growing)
// end. An anchor only adds to what lies before the scan position, so the distance to the
// end is that of the original text: this builds the same result in one pass over it.
QString linkAddresses(const QString& text)
{
    const QStringView input(text);
    const qsizetype n = input.size();
    const qsizetype stop = startOfLastCharacters(input, 10);
    QString out;
    out.reserve(n + n / 8 + 64);

    qsizetype copied = 0; // input before this index is in out already
    qsizetype nextSpace = input.indexOf(u' ');
    for (qsizetype k = 0; k < n && (k == 0 || k < stop) && nextSpace >= 0; ++k) {
        if (!prefixAt(input, k))
            continue;
        if (nextSpace < k)
            nextSpace = input.indexOf(u' ', k);
        if (nextSpace < 0)
            break; // no space left after here: nothing more can become a link
        const QStringView link = input.sliced(k, nextSpace - k);
        out.append(input.sliced(copied, k - copied));
        out.append(QLatin1String("<a href=\""));
        out.append(link);
        out.append(QLatin1String("\">"));
        out.append(link);
        out.append(QLatin1String("</a>"));
        copied = nextSpace;
        k = nextSpace; // the scan goes on after the space that ends the link
    }
    out.append(input.sliced(copied));
    return out;
}

} // namespace pagewick
