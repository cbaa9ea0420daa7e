#pragma once
#include <QWidget>

namespace pagewick {

// Window sizes are designed in twips: 1440 to the inch, 15 to the pixel at 96 dpi.
inline int TwipsToPixels(int twips, const QWidget* widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return (twips * dpi + 720) / 1440;
}

} // namespace pagewick
