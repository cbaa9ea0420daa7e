/*
 * Tests linkAddresses, which wraps each address that starts with one of ten prefixes and ends at a
 * space in an anchor, by comparing it with inPlaceLinkAddresses, a model that rewrites a UTF-32
 * copy of the text while a position scans over it. charactersOf and textOf convert between UTF-16
 * and one code point per element, so the model counts positions as characters a user sees; that
 * count decides which prefixes fall in the unexamined last ten characters. Fixed cases pin both
 * implementations to expected output, while long, grown and random texts check that the two agree
 * and that anchors appear where expected.
 */
#include "txt2html/hyperlinks.h"

#include <QStringList>
#include "support/qtprinters.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace pagewick {
namespace {

// Expected anchor markup, with the address used unchanged as both href and text.
QString anchorFor(const QString& link)
{
    return QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + link
        + QStringLiteral("</a>");
}

// The text as the characters a user sees: a surrogate pair is one character; a lone
// surrogate stays a character of its own.
std::u32string charactersOf(const QString& text)
{
    std::u32string out;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        // A high surrogate combines with the next unit only when that unit is a low surrogate;
        // otherwise each unit stays a separate code point, so no input is rejected.
        if (c.isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate()) {
            out += char32_t(QChar::surrogateToUcs4(c, text[k + 1]));
            // Skips the low surrogate just consumed.
            ++k;
        } else {
            out += char32_t(c.unicode());
        }
    }
    return out;
}

QString textOf(const std::u32string& characters)
{
    QString out;
    for (const char32_t c : characters) {
        // Code points above 0xFFFF split back into a pair; anything else, lone surrogates
        // included, becomes one unit, so textOf(charactersOf(s)) gives s back.
        if (c > 0xFFFF) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(char16_t(c));
        }
    }
    return out;
}

// LCase of the characters from 1-based position i, as many as the prefix has, compared with
// the prefix. Only A..Z have lower-case forms in the single-byte world the pass came from.
bool lowerMatches(const std::u32string& text, qint64 i, const QString& prefix)
{
    // A prefix that would run past the end never matches. Example: a 5-character text at i = 3
    // still fits a 3-character prefix, since 3 - 1 + 3 = 5.
    if (i - 1 + prefix.size() > qint64(text.size()))
        return false;
    for (qsizetype k = 0; k < prefix.size(); ++k) {
        char32_t c = text[std::size_t(i - 1 + k)];
        if (c >= U'A' && c <= U'Z')
            c = c - U'A' + U'a';
        // Prefixes are plain ASCII, so comparing the folded code point with the prefix unit is
        // exact.
        if (c != prefix[k].unicode())
            return false;
    }
    return true;
}

// The pass as first written: the text is rewritten in place while a scan position walks over
// it, one character at a time. The single-pass implementation must agree with this on every
// text.
QString inPlaceLinkAddresses(const QString& original)
{
    // Tried in this order at each position; "www" needs no dot after it.
    static const QStringList prefixes = {
        QStringLiteral("www"),       QStringLiteral("http://"),  QStringLiteral("https://"),
        QStringLiteral("mailto:"),   QStringLiteral("ftp://"),   QStringLiteral("news:"),
        QStringLiteral("gopher://"), QStringLiteral("file:///"), QStringLiteral("telnet://"),
        QStringLiteral("wais://"),
    };
    std::u32string text = charactersOf(original);
    // A lambda, because each inserted anchor lengthens the text and the loop bound must see the
    // new length.
    const auto length = [&] { return qint64(text.size()); };
    qint64 i = 1;
    // A do loop, so position 1 is examined even in a text too short for the end condition, as in
    // the "short text examined at its first position" case.
    do {
        for (const QString& prefix : prefixes) {
            if (!lowerMatches(text, i, prefix))
                continue;
            const qint64 bound = length();
            qint64 j = i;
            // Looks for the first space at or after the prefix; line breaks, tags and entities do
            // not end an address.
            while (j <= bound && text[std::size_t(j - 1)] != U' ')
                ++j;
            // With no space before the end, the prefix is left as it is.
            if (j > bound)
                continue;
            const std::u32string link = text.substr(std::size_t(i - 1), std::size_t(j - i));
            const std::u32string anchor = charactersOf(anchorFor(textOf(link)));
            text = text.substr(0, std::size_t(i - 1)) + anchor + text.substr(std::size_t(j - 1));
            // Moves i to the space after the anchor, so the anchor's own copy of the address is
            // never scanned again; the remaining prefixes are tried there, and ++i then steps over
            // the space.
            i += qint64(anchor.size());
        }
        ++i;
    } while (i < length() - 9);
    return textOf(text);
}

struct LinkCase {
    const char* name;
    QString input;
    QString expected;
};

TEST(LinkPass, TurnsAddressesIntoAnchors)
{
    const QString W = QStringLiteral("www.example.com");
    const QString L = QStringLiteral("http://abc");
    const QList<LinkCase> cases = {
        {"as typed", QStringLiteral("<pre>\r\nsee http://abc now\r\n</pre>\r\n"),
         QStringLiteral("<pre>\r\nsee ") + anchorFor(L) + QStringLiteral(" now\r\n</pre>\r\n")},
        {"capitals kept", QStringLiteral("xx WWW.Example.COM then more"),
         QStringLiteral("xx ") + anchorFor(QStringLiteral("WWW.Example.COM"))
             + QStringLiteral(" then more")},
        {"no space after it", QStringLiteral("go to www.example.com"),
         QStringLiteral("go to www.example.com")},
        {"runs across a line break", W + QStringLiteral("\r\nnext line"),
         anchorFor(W + QStringLiteral("\r\nnext")) + QStringLiteral(" line")},
        {"runs across an escaped break",
         QStringLiteral("<p align=\"left\">\r\n") + W + QStringLiteral("<br>\nnext line and more"),
         QStringLiteral("<p align=\"left\">\r\n") + anchorFor(W + QStringLiteral("<br>\nnext"))
             + QStringLiteral(" line and more")},
        {"inside a word", QStringLiteral("x") + W + QStringLiteral(" is here"),
         QStringLiteral("x") + anchorFor(W) + QStringLiteral(" is here")},
        {"prefix alone", QStringLiteral("a www then some more"),
         QStringLiteral("a ") + anchorFor(QStringLiteral("www"))
             + QStringLiteral(" then some more")},
        {"entity carried into the address", QStringLiteral("http://a.b/?x=1&amp;y=2 and more text"),
         anchorFor(QStringLiteral("http://a.b/?x=1&amp;y=2")) + QStringLiteral(" and more text")},
        {"two links", QStringLiteral("www.a.com www.b.com end of it"),
         anchorFor(QStringLiteral("www.a.com")) + QStringLiteral(" ")
             + anchorFor(QStringLiteral("www.b.com")) + QStringLiteral(" end of it")},
        {"mail address without scheme", QStringLiteral("write to joe@example.com today please"),
         QStringLiteral("write to joe@example.com today please")},
        {"prefix in the last ten characters", QStringLiteral("0123456789 www.a.cc d"),
         QStringLiteral("0123456789 www.a.cc d")},
        {"prefix just before the last ten", QStringLiteral("0123456789 www.a.ccc d"),
         QStringLiteral("0123456789 ") + anchorFor(QStringLiteral("www.a.ccc"))
             + QStringLiteral(" d")},
        {"short text examined at its first position", QStringLiteral("www.a.b c"),
         anchorFor(QStringLiteral("www.a.b")) + QStringLiteral(" c")},
        {"short text not examined further", QStringLiteral("x www.a b"),
         QStringLiteral("x www.a b")},
        {"only ASCII letters fold", QStringLiteral("MA\u0130LTO:joe@example.com and more"),
         QStringLiteral("MA\u0130LTO:joe@example.com and more")},
        // Ten characters after the prefix's first: examined. An emoji is one character,
        // though it takes two UTF-16 units.
        {"emoji at the end, prefix examined", QStringLiteral("x www.a.cc \U0001F600\U0001F600"),
         QStringLiteral("x ") + anchorFor(QStringLiteral("www.a.cc"))
             + QStringLiteral(" \U0001F600\U0001F600")},
        {"emoji at the end, prefix within the last ten", QStringLiteral("x www.a.cc \U0001F600"),
         QStringLiteral("x www.a.cc \U0001F600")},
        {"emoji inside a link", QStringLiteral("\U0001F600 http://a.b/\U0001F601 and more text"),
         QStringLiteral("\U0001F600 ") + anchorFor(QStringLiteral("http://a.b/\U0001F601"))
             + QStringLiteral(" and more text")},
        {"empty", QString(), QString()},
    };
    // The implementation and the model meet the same expected text, so the model's behaviour is
    // pinned before the later tests compare against it.
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linkAddresses(c.input), c.expected);
        EXPECT_EQ(inPlaceLinkAddresses(c.input), c.expected);
    }
}

TEST(LinkPass, RecognisesEachOfTheTenPrefixesInAnyCase)
{
    const QStringList links = {
        QStringLiteral("www.a.org"),      QStringLiteral("http://a.org"),
        QStringLiteral("HTTPS://a.org"),  QStringLiteral("MailTo:joe@a.org"),
        QStringLiteral("ftp://a.org"),    QStringLiteral("news:comp.lang"),
        QStringLiteral("gopher://a.org"), QStringLiteral("file:///C:/a.htm"),
        QStringLiteral("telnet://a.org"), QStringLiteral("Wais://a.org"),
    };
    // Each prefix in the case shown, with a leading word and enough trailing text to keep it out
    // of the last ten characters.
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_EQ(linkAddresses(QStringLiteral("see ") + link + QStringLiteral(" and the rest")),
                  QStringLiteral("see ") + anchorFor(link) + QStringLiteral(" and the rest"));
    }
    // Near misses are not addresses.
    for (const QString& miss : {QStringLiteral("ww.a.org"), QStringLiteral("http:/a.org"),
                                QStringLiteral("file://a.org"), QStringLiteral("mailto.joe")}) {
        const QString text = QStringLiteral("see ") + miss + QStringLiteral(" and the rest");
        // Each near miss must come back unchanged.
        EXPECT_EQ(linkAddresses(text), text);
    }
}

// Filler without spaces or prefixes.
QString filler(qsizetype n)
{
    // 'x' is neither a space nor the first letter of any prefix, so filler never starts or ends an
    // address.
    return QString(n, u'x');
}

// Texts around the old 16-bit limits of positions and lengths, where the pass used to fail:
// they now convert like any other.
TEST(LinkPass, TakesTextOfAnyLength)
{
    struct Long {
        const char* name;
        QString text;
    };
    // "wwwab" is a prefix run into other letters; the tail is ten characters, a space and nine
    // digits, so the address still starts early enough to be examined.
    const QString link = QStringLiteral("wwwab");
    const QString tail = QStringLiteral(" 123456789");
    // Example for the second text: 32759 characters in which the 21-character anchor for "www"
    // replaces 3, giving 32777.
    const QList<Long> texts = {
        {"scan over 32777", filler(32777)},
        {"anchor grows it past 32776", filler(100) + QStringLiteral("www ") + filler(32759 - 104)},
        {"prefix in 32768", filler(100) + QStringLiteral("www ") + filler(32768 - 104)},
        {"no space in 32767", filler(100) + QStringLiteral("www") + filler(32767 - 103)},
        {"anchor ends at 32767", filler(32741) + link + tail},
        {"anchor ends at 32768", filler(32742) + link + tail},
        {"a megabyte, links near the end",
         filler(1 << 20) + QStringLiteral(" see www.a.org and http://b.org/\U0001F600 ok")
             + QStringLiteral("\U0001F600").repeated(9)},
    };
    for (const Long& t : texts) {
        SCOPED_TRACE(t.name);
        const QString linked = linkAddresses(t.text);
        EXPECT_EQ(linked, inPlaceLinkAddresses(t.text));
        // Every prefix followed by a space became an anchor, however far into the text.
        EXPECT_EQ(linked.count(QStringLiteral("<a href=")),
                  t.text.count(QStringLiteral("www ")) + t.text.count(QStringLiteral("wwwab "))
                      + t.text.count(QStringLiteral("www.a.org "))
                      + t.text.count(QStringLiteral("http://b.org/\U0001F600 ")));
    }
    // The text grows with every anchor: 1300 of them take it far past the old limit.
    QString grown;
    for (int k = 0; k < 1300; ++k)
        grown += QStringLiteral("www.a ");
    grown += filler(20);
    const QString linked = linkAddresses(grown);
    EXPECT_EQ(linked.count(QStringLiteral("<a href=\"www.a\">www.a</a> ")), 1300);
    EXPECT_EQ(linked, inPlaceLinkAddresses(grown));
}

TEST(LinkPass, AgreesWithTheInPlaceRewriteOnRandomTexts)
{
    const QStringList pieces = {
        QStringLiteral("www"),        QStringLiteral("WwW."),      QStringLiteral("http://"),
        QStringLiteral("HTTPS://"),   QStringLiteral("mailto:"),   QStringLiteral("ftp://"),
        QStringLiteral("news:"),      QStringLiteral("gopher://"), QStringLiteral("File:///"),
        QStringLiteral("telnet://"),  QStringLiteral("wais://"),   QStringLiteral("w"),
        QStringLiteral("ww"),         QStringLiteral("http:/"),    QStringLiteral("a"),
        QStringLiteral("xyz"),        QStringLiteral(" "),         QStringLiteral("  "),
        QStringLiteral("\r\n"),       QStringLiteral("\n"),        QStringLiteral("."),
        QStringLiteral("&amp;"),      QStringLiteral("<br>"),      QStringLiteral("\t"),
        QStringLiteral("\U0001F600"), QStringLiteral("\u00e9"),
    };
    // A fixed seed makes every run draw the same texts, so a failure repeats.
    std::mt19937 random(20240611);
    // Uniform pick in 0..n-1; n must be at least 1.
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };

    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Up to 59 pieces, possibly none, so the empty text is among the inputs.
        const std::size_t count = pick(60);
        for (std::size_t k = 0; k < count; ++k)
            text += pieces[pick(pieces.size())];
        // ASSERT stops at the first disagreement and prints the text that caused it.
        ASSERT_EQ(linkAddresses(text), inPlaceLinkAddresses(text)) << text.toStdString();
    }

    // Long texts with a few pieces towards their end, emoji among them, so that the rule of
    // the last ten characters meets surrogate pairs.
    const QStringList tails = {QStringLiteral("\U0001F600"), QStringLiteral(" \U0001F600"),
                               QStringLiteral("\u00e9"), QStringLiteral(" ")};
    for (int round = 0; round < 40; ++round) {
        // Between 32680 and 32799 characters of filler.
        QString text = filler(32680 + qsizetype(pick(120)));
        const std::size_t count = 1 + pick(6);
        for (std::size_t k = 0; k < count; ++k) {
            // Each piece goes in among the last twenty positions, always before the final
            // character, so the pieces cluster near the end.
            const qsizetype at = text.size() - 1 - qsizetype(pick(20));
            text.insert(at, pieces[pick(pieces.size())]);
        }
        // Appends 0 to 11 tail pieces.
        for (std::size_t k = pick(12); k > 0; --k)
            text += tails[pick(tails.size())];
        ASSERT_EQ(linkAddresses(text), inPlaceLinkAddresses(text)) << "round " << round;
    }
}

} // namespace
} // namespace pagewick
