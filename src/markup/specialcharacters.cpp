/*
 * Builds the special-character table once, on first use. It has five fixed rows, then one row per
 * Latin-1 code point whose entity wraps the name from latin1EntityName in "&" and ";".
 * entityForRow turns a 1-based list row into an index into that shared table.
 */
#include "markup/specialcharacters.h"

#include "markup/latin1entities.h"

namespace pagewick {

namespace {

std::vector<SpecialCharacter> makeTable()
{
    auto entity = [](QLatin1String name) { return QString(u'&' + name + u';'); };
    std::vector<SpecialCharacter> rows{
        {QStringLiteral("\""), QStringLiteral("&quot;")},
        {QStringLiteral("&"), QStringLiteral("&amp;")},
        {QStringLiteral(">"), QStringLiteral("&gt;")},
        {QStringLiteral("<"), QStringLiteral("&lt;")},
        {QStringLiteral("-"), QStringLiteral("&nbsp;")}, // the no-break space cannot be seen
    };
    for (char16_t c = kFirstLatin1Entity; c <= kLastLatin1Entity; ++c) {
        // "²" is listed before "±".
        const char16_t shown = c == 0xB1 ? 0xB2 : c == 0xB2 ? 0xB1 : c;
        rows.push_back({QString(QChar(shown)), entity(latin1EntityName(shown))});
    }
    return rows;
}

} // namespace

const std::vector<SpecialCharacter>& specialCharacters()
{
    static const std::vector<SpecialCharacter> table = makeTable();
    return table;
}

QString entityForRow(int row)
{
    const auto& table = specialCharacters();
    if (row < 1 || row > static_cast<int>(table.size()))
        return {};
    return table[static_cast<std::size_t>(row - 1)].entity;
}

} // namespace pagewick
