/*
 * Appends the quoted attributes in a fixed order. A switched-off group adds nothing, so its values
 * stay out of the tag even when they are filled in.
 */
#include "markup/imagetag.h"

#include "markup/attribute.h"

namespace pagewick {

QString buildImageTag(const ImageFields& s)
{
    QString tag = QStringLiteral("<img");
    tag += quotedAttribute("alt", s.altText);
    tag += quotedAttribute("src", s.source);
    tag += quotedAttribute("width", s.width);
    tag += quotedAttribute("height", s.height);
    if (s.alignOn)
        tag += quotedAttribute("align", s.align);
    if (s.borderOn)
        tag += quotedAttribute("border", s.border);
    if (s.distanceOn) {
        tag += quotedAttribute("vspace", s.vspace);
        tag += quotedAttribute("hspace", s.hspace);
    }
    tag += u'>';
    return tag;
}

} // namespace pagewick
