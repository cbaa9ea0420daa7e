#pragma once
// Sizes and places of windows, shared by every window of the program.

#include <QScreen>
#include <QWidget>

namespace pagewick {

// Window sizes are designed in twips: 1440 to the inch, 15 to the pixel at 96 dpi.
inline int twipsToPixels(int twips, const QWidget* widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return (twips * dpi + 720) / 1440;
}

// Puts a window, frame included, in the middle of its screen's free area.
inline void centreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace pagewick
