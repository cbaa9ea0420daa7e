#pragma once
// The rollover button's markup: an image inside a <span> that swaps its picture on mouse over
// and out, and the script in the head that preloads both pictures.

#include <QString>

namespace pagewick {

// What the dialog gathers. The two script names come from the pictures last picked, not from
// the address boxes.
struct RolloverFields {
    QString overAddress;
    QString outAddress;
    QString imageName;
    QString width;
    QString height;
    QString altText;
    QString overName;
    QString outName;
};

// The script name of a picture: the three characters just before the path's last four, so
// ".../over.gif" gives "ver" and ".../b1.gif" gives "/b1". A path too short for three gives
// what there is.
QString shortPictureName(const QString& path);

// "Image" and the whole part of fraction x 1000: Image0 to Image999.
QString defaultImageName(double fraction);

// One line, ending in CR LF: the <span> with its handlers around the <img> showing the
// mouse-out picture.
QString buildRolloverButton(const RolloverFields& fields);

// Ten lines, each ending in CR LF, the first one empty: the <script> preloading both
// pictures.
QString buildRolloverScript(const RolloverFields& fields);

} // namespace pagewick
