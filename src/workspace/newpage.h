#pragma once
#include <QString>

namespace pagewick {

// The text every new document starts with: twelve lines, each ending in CR LF.
inline QString newPageTemplate()
{
    return QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<TITLE>your title</TITLE>\r\n"
        "<META name=\"description\" content=\"page description\">\r\n"
        "<Meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\r\n"
        "<META name=\"generator\" content=\"Quillet v2.5\">\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "\r\n"
        "</BODY>\r\n"
        "</HTML>\r\n");
}

// The text of File > New HTML5 page, saved as UTF-8 as its charset line says.
inline QString html5PageTemplate()
{
    return QStringLiteral(
        "<!DOCTYPE html>\r\n"
        "<html lang=\"en\">\r\n"
        "<head>\r\n"
        "<meta charset=\"utf-8\">\r\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\r\n"
        "<title>your title</title>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "\r\n"
        "</body>\r\n"
        "</html>\r\n");
}

} // namespace pagewick
