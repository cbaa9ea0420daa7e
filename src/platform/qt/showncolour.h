#pragma once
// platform/contrast.h for QColor and QPalette.

#include "platform/contrast.h"

#include <QColor>
#include <QPalette>

namespace pagewick {

// How a colour chosen for white paper is drawn over the palette's `background` role: as it
// is on a light background, made readable on a dark one (see shownColour in contrast.h).
inline QColor shownColour(const QColor& designed, const QPalette& palette,
                          QPalette::ColorRole background = QPalette::Base,
                          QPalette::ColorRole text = QPalette::Text)
{
    const auto rgb = [](const QColor& c) { return Rgb{c.red(), c.green(), c.blue()}; };
    const Rgb shown
        = shownColour(rgb(designed), rgb(palette.color(background)), rgb(palette.color(text)));
    return QColor(shown.red, shown.green, shown.blue);
}

} // namespace pagewick
