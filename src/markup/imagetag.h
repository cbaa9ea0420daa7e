#pragma once
// The <img> tag of the image dialog: alt, src, width and height always, then the three
// optional groups (align, border, text distance) each only when it is switched on.

#include <QString>

namespace pagewick {

struct ImageFields {
    QString source;
    QString width;
    QString height;
    bool distanceOn = false;
    QString vspace = QStringLiteral("5");
    QString hspace = QStringLiteral("5");
    bool alignOn = false;
    QString align = QStringLiteral("Top");
    bool borderOn = false;
    QString border = QStringLiteral("0");
    QString altText;
};

// One tag, no line break; values are written as they stand, empty ones included.
QString buildImageTag(const ImageFields& s);

} // namespace pagewick
