/*
 * Builds a dark palette from a handful of shared colours and applies it, together with the Fusion
 * style, to the whole application. darkPalette() only returns the palette, so it can be used apart
 * from useDarkColours(), which installs both.
 */
#include "app/darkcolours.h"

#include <QApplication>
#include <QStyle>

namespace pagewick {

QPalette darkPalette()
{
    // Four shared colours serve several roles each, so window, buttons and alternate rows match
    // and every text role is the same colour.
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(230, 230, 230);
    const QColor dimmed(128, 128, 128);
    // A palette built from one colour derives every role from it; the roles set below then
    // override most of those derived ones.
    QPalette p(window);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, dimmed);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(255, 96, 96));
    p.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(190, 140, 255));
    // The shades that frames, separators and the workspace's backdrop are drawn in.
    p.setColor(QPalette::Light, QColor(75, 75, 75));
    p.setColor(QPalette::Midlight, QColor(64, 64, 64));
    p.setColor(QPalette::Mid, QColor(42, 42, 42));
    p.setColor(QPalette::Dark, QColor(30, 30, 30));
    p.setColor(QPalette::Shadow, QColor(15, 15, 15));
    // Disabled text in all three text roles takes the dimmed shade, so greyed-out entries read
    // apart from enabled ones; the disabled highlight is toned down the same way.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dimmed);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return p;
}

void useDarkColours()
{
    // The style goes first because setting the application style puts the palette back to the
    // style's own, which would undo a palette set earlier.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(darkPalette());
}

} // namespace pagewick
