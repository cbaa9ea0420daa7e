#pragma once
// The markup of the media and object dialogs: an ActiveX object, an AVI movie shown through an
// image tag, and the Flash and Shockwave movies with the player vendor's download addresses.
// Every value is written as it stands; empty fields give empty values.

#include <QString>

namespace pagewick {

struct ActiveXFields {
    QString classId;
    QString controlFile;
};

struct AviFields {
    QString movieFile;
    QString defaultPicture;
    bool scaleOn = false; // width and height are written only when the scale is switched on
    QString width;
    QString height;
    QString loops = QStringLiteral("-1"); // -1 loops for ever
};

// The Flash and the Shockwave dialogs have the same fields.
struct MovieFields {
    QString classId;
    QString movieFile;
    QString width;
    QString height;
};

// One line, no line break.
QString buildActiveXObject(const ActiveXFields& f);
// One line, no line break.
QString buildAviImage(const AviFields& f);
// Six lines joined by CR LF, no break after the last; codebase, width and height unquoted.
QString buildFlashMovie(const MovieFields& f);
// Four lines, each ending in CR LF; every value quoted.
QString buildShockwaveMovie(const MovieFields& f);

} // namespace pagewick
