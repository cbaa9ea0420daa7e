#include "txt2html/entities.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace pagewick {
namespace {

// Qt's HTML reader knows the HTML 4.0 entity names, case-sensitively: every reference the
// escaping pass writes must read back as the character it stands for.
TEST(LatinOneEntities, ReadBackAsTheirCharactersInAnHtmlReader)
{
    for (char16_t code = 0xA1; code <= 0xFF; ++code) {
        const QString text = QStringLiteral("x") + QChar(code) + QStringLiteral("y&\"<>");
        const QString html = escapeEntitiesKeepingSpaces(text, QStringLiteral("left"));
        EXPECT_FALSE(html.contains(QChar(code))) << "U+" << std::hex << int(code);
        QTextDocument document;
        document.setHtml(html);
        EXPECT_EQ(document.toRawText().trimmed(), text) << "U+" << std::hex << int(code);
    }
}

} // namespace
} // namespace pagewick
