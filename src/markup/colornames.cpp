/*
 * Keeps the colour names in one function-local static built on the first call. Every caller gets a
 * reference to that same list, whose order is the order the drop-downs show.
 */
#include "colornames.h"

namespace pagewick {

const QStringList& colorNames()
{
    static const QStringList names{
        QStringLiteral("Aqua"),    QStringLiteral("Black"),  QStringLiteral("Blue"),
        QStringLiteral("Fuchsia"), QStringLiteral("Gray"),   QStringLiteral("Green"),
        QStringLiteral("Lime"),    QStringLiteral("Maroon"), QStringLiteral("Navy"),
        QStringLiteral("Olive"),   QStringLiteral("Purple"), QStringLiteral("Red"),
        QStringLiteral("Silver"),  QStringLiteral("Teal"),   QStringLiteral("White"),
        QStringLiteral("Yellow"),
    };
    return names;
}

} // namespace pagewick
