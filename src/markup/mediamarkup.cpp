/*
 * Builds the object and movie markup by joining fixed tag text with quotedAttribute values, so
 * every field goes in as typed. The two movie builders collect their tags as list entries and join
 * them with CR LF, giving one line per tag. They build the vendor addresses through vendorAddress,
 * from the host constants and fixed paths. The files share nothing but these constants, and no
 * builder depends on another being called first.
 */
#include "markup/mediamarkup.h"

#include "markup/attribute.h"

#include <QStringList>

namespace pagewick {

namespace {

// The player vendor's download servers, as the usual embed markup of these players names
// them. Every vendor address below is built from these three.
constexpr const char* kFlashCabinetHost = "active.macromedia.com";
constexpr const char* kShockwaveCabinetHost = "download.macromedia.com";
constexpr const char* kPlayerPageHost = "www.macromedia.com";

// Joins the scheme, host and path with no separator between them, so each path passed in must
// begin with "/".
QString vendorAddress(const char* host, const char* path)
{
    return QStringLiteral("http://") + QLatin1String(host) + QLatin1String(path);
}

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

QString buildActiveXObject(const ActiveXFields& f)
{
    return QStringLiteral("<object") + quotedAttribute("classid", f.classId)
        + quotedAttribute("codebase", f.controlFile) + QStringLiteral("></object>");
}

QString buildAviImage(const AviFields& f)
{
    QString tag = QStringLiteral("<img") + quotedAttribute("src", f.defaultPicture)
        + quotedAttribute("dynsrc", f.movieFile);
    // Width and height are added as a pair between dynsrc and loop. With scaling off, both are
    // left out even when they are filled in.
    if (f.scaleOn)
        tag += quotedAttribute("width", f.width) + quotedAttribute("height", f.height);
    tag += quotedAttribute("loop", f.loops) + u'>';
    return tag;
}

QString buildFlashMovie(const MovieFields& f)
{
    const QString codebase
        = vendorAddress(kFlashCabinetHost, "/flash2/cabs/swflash.cab#version=4,0,0,0");
    const QString playerPage = vendorAddress(
        kPlayerPageHost, "/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash");
    // The movie address appears twice, as the param value and as the embed source, so the object
    // and the embed name the same file.
    const QStringList lines{
        QStringLiteral("<object") + quotedAttribute("classid", f.classId)
            + QStringLiteral(" codebase=") + codebase + u'>',
        QStringLiteral("<param name=movie value=\"") + f.movieFile + QStringLiteral("\">"),
        QStringLiteral("<PARAM NAME=quality VALUE=high>"),
        QStringLiteral("<PARAM NAME=devicefont VALUE=true>"),
        QStringLiteral("<embed") + quotedAttribute("src", f.movieFile) + QStringLiteral(" width=")
            + f.width + QStringLiteral(" height=") + f.height
            + QStringLiteral(" quality=high devicefont=true type=\"application/x-shockwave-flash\"")
            + quotedAttribute("pluginspage", playerPage) + QStringLiteral("></embed>"),
        QStringLiteral("</object>"),
    };
    return lines.join(kLineEnd);
}

QString buildShockwaveMovie(const MovieFields& f)
{
    const QString codebase = vendorAddress(kShockwaveCabinetHost,
                                           "/pub/shockwave/cabs/director/sw.cab#version=7,0,0,0");
    const QString playerPage = vendorAddress(kPlayerPageHost, "/shockwave/download/");
    // The width and height are built once and used in both tags, so the object and the embed carry
    // the same values in the same order.
    const QString size = quotedAttribute("width", f.width) + quotedAttribute("height", f.height);
    const QStringList lines{
        QStringLiteral("<object") + quotedAttribute("classid", f.classId)
            + quotedAttribute("codebase", codebase) + size + u'>',
        QStringLiteral("<param name=\"src\"") + quotedAttribute("value", f.movieFile) + u'>',
        QStringLiteral("<embed") + quotedAttribute("src", f.movieFile)
            + quotedAttribute("pluginspage", playerPage) + size + QStringLiteral("></embed>"),
        QStringLiteral("</object>"),
    };
    // join puts CR LF only between entries; the extra kLineEnd gives the last line its break too.
    return lines.join(kLineEnd) + kLineEnd;
}

} // namespace pagewick
