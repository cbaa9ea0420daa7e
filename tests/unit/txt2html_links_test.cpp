#include "txt2html/hyperlinks.h"

#include <QStringList>
#include "unit/txt2html_printers.h"

#include <gtest/gtest.h>
#include <random>

namespace pagewick {
namespace {

QString anchorFor(const QString& link)
{
    return QStringLiteral("<a href=\"") + link + QStringLiteral("\">") + link
        + QStringLiteral("</a>");
}

// LCase of the characters from 1-based position i, as many as the prefix has, compared with
// the prefix. Only A..Z have lower-case forms in the single-byte world the pass came from.
bool lowerMatches(const QString& text, qint64 i, const QString& prefix)
{
    if (i - 1 + prefix.size() > text.size())
        return false;
    for (qsizetype k = 0; k < prefix.size(); ++k) {
        char16_t c = text[i - 1 + k].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != prefix[k].unicode())
            return false;
    }
    return true;
}

// The pass as first written: the text is rewritten in place while a 16-bit scan position
// walks over it. Every number the original kept in a 16-bit integer is checked where it was
// assigned; the single-pass implementation must agree with this on every text.
std::optional<QString> inPlaceLinkAddresses(QString text)
{
    static const QStringList prefixes = {
        QStringLiteral("www"),       QStringLiteral("http://"),  QStringLiteral("https://"),
        QStringLiteral("mailto:"),   QStringLiteral("ftp://"),   QStringLiteral("news:"),
        QStringLiteral("gopher://"), QStringLiteral("file:///"), QStringLiteral("telnet://"),
        QStringLiteral("wais://"),
    };
    const auto fits = [](qint64 v) { return v <= 32767; };
    qint64 i = 1;
    do {
        for (const QString& prefix : prefixes) {
            if (!lowerMatches(text, i, prefix))
                continue;
            const qint64 bound = text.size();
            if (!fits(bound))
                return std::nullopt;
            qint64 j = i;
            bool found = false;
            while (j <= bound) {
                if (text[j - 1] == u' ') {
                    found = true;
                    break;
                }
                if (!fits(j + 1))
                    return std::nullopt;
                ++j;
            }
            if (!found)
                continue;
            const QString link = text.mid(i - 1, j - i);
            const QString anchor = anchorFor(link);
            text = text.left(i - 1) + anchor + text.mid(j - 1);
            if (!fits(i + anchor.size()))
                return std::nullopt;
            i += anchor.size();
        }
        if (!fits(i + 1))
            return std::nullopt;
        ++i;
    } while (i < text.size() - 9);
    return text;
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
        {"empty", QString(), QString()},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linkAddresses(c.input), std::optional<QString>(c.expected));
        EXPECT_EQ(inPlaceLinkAddresses(c.input), std::optional<QString>(c.expected));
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
    for (const QString& link : links) {
        SCOPED_TRACE(link.toStdString());
        EXPECT_EQ(linkAddresses(QStringLiteral("see ") + link + QStringLiteral(" and the rest")),
                  QStringLiteral("see ") + anchorFor(link) + QStringLiteral(" and the rest"));
    }
    // Near misses are not addresses.
    for (const QString& miss : {QStringLiteral("ww.a.org"), QStringLiteral("http:/a.org"),
                                QStringLiteral("file://a.org"), QStringLiteral("mailto.joe")}) {
        const QString text = QStringLiteral("see ") + miss + QStringLiteral(" and the rest");
        EXPECT_EQ(linkAddresses(text), text);
    }
}

// Builds texts around the 16-bit limits: filler without spaces or prefixes, with an
// address and a tail placed so that each failure condition is just met or just missed.
QString filler(qsizetype n)
{
    return QString(n, u'x');
}

TEST(LinkPass, FailsExactlyWhereThe16BitNumbersWouldOverflow)
{
    struct Limit {
        const char* name;
        QString text;
        bool fits;
    };
    const QString link = QStringLiteral("wwwab"); // its anchor is 25 characters
    const QString tail = QStringLiteral(" 123456789");
    const QList<Limit> limits = {
        // Scan position: a text without addresses is walked while i <= length - 10.
        {"scan over 32776", filler(32776), true},
        {"scan over 32777", filler(32777), false},
        // An anchor makes the text longer, and the scan then runs to the new end.
        {"anchor grows it to 32776", filler(100) + QStringLiteral("www ") + filler(32758 - 104),
         true},
        {"anchor grows it to 32777", filler(100) + QStringLiteral("www ") + filler(32759 - 104),
         false},
        // Prefix found while the text is longer than the limit.
        {"prefix in 32768", filler(100) + QStringLiteral("www ") + filler(32768 - 104), false},
        {"ignored prefix in 32768", filler(32758) + QStringLiteral("www.a.com "), true},
        // Space search runs one past the end of a text of the limit's length.
        {"no space in 32766", filler(100) + QStringLiteral("www") + filler(32766 - 103), true},
        {"no space in 32767", filler(100) + QStringLiteral("www") + filler(32767 - 103), false},
        // Position after the anchor: 32766 is fine, 32767 cannot step on, 32768 overflows.
        {"anchor ends at 32766", filler(32740) + link + tail, true},
        {"anchor ends at 32767", filler(32741) + link + tail, false},
        {"anchor ends at 32768", filler(32742) + link + tail, false},
    };
    for (const Limit& l : limits) {
        SCOPED_TRACE(l.name);
        const auto fast = linkAddresses(l.text);
        EXPECT_EQ(fast.has_value(), l.fits);
        EXPECT_EQ(fast, inPlaceLinkAddresses(l.text));
    }
    // The text grows with every anchor: later addresses see the longer text.
    QString grown;
    for (int k = 0; k < 1300; ++k)
        grown += QStringLiteral("www.a ");
    grown += filler(20);
    EXPECT_EQ(grown.size(), 7820);
    EXPECT_FALSE(linkAddresses(grown).has_value());
    EXPECT_FALSE(inPlaceLinkAddresses(grown).has_value());
}

TEST(LinkPass, AgreesWithTheInPlaceRewriteOnRandomTexts)
{
    const QStringList pieces = {
        QStringLiteral("www"),       QStringLiteral("WwW."),      QStringLiteral("http://"),
        QStringLiteral("HTTPS://"),  QStringLiteral("mailto:"),   QStringLiteral("ftp://"),
        QStringLiteral("news:"),     QStringLiteral("gopher://"), QStringLiteral("File:///"),
        QStringLiteral("telnet://"), QStringLiteral("wais://"),   QStringLiteral("w"),
        QStringLiteral("ww"),        QStringLiteral("http:/"),    QStringLiteral("a"),
        QStringLiteral("xyz"),       QStringLiteral(" "),         QStringLiteral("  "),
        QStringLiteral("\r\n"),      QStringLiteral("\n"),        QStringLiteral("."),
        QStringLiteral("&amp;"),     QStringLiteral("<br>"),      QStringLiteral("\t"),
    };
    std::mt19937 random(20240611);
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };

    for (int round = 0; round < 3000; ++round) {
        QString text;
        const std::size_t count = pick(60);
        for (std::size_t k = 0; k < count; ++k)
            text += pieces[pick(pieces.size())];
        ASSERT_EQ(linkAddresses(text), inPlaceLinkAddresses(text)) << text.toStdString();
    }

    // Near the limits: long filler with a few pieces towards its end.
    int failures = 0;
    const int nearRounds = 40;
    for (int round = 0; round < nearRounds; ++round) {
        QString text = filler(32680 + qsizetype(pick(120)));
        const std::size_t count = 1 + pick(6);
        for (std::size_t k = 0; k < count; ++k) {
            const qsizetype at = text.size() - 1 - qsizetype(pick(160));
            text.insert(at, pieces[pick(pieces.size())]);
        }
        const auto fast = linkAddresses(text);
        failures += fast ? 0 : 1;
        ASSERT_EQ(fast, inPlaceLinkAddresses(text)) << "round " << round;
    }
    // Both outcomes must have been exercised for the comparison to mean something.
    EXPECT_GT(failures, 0);
    EXPECT_LT(failures, nearRounds);
}

} // namespace
} // namespace pagewick
