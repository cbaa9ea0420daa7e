#pragma once
// Where pages and style sheets refer to other files, read from their text: the targets of
// href, src, srcset (each candidate), action, poster, data, background, lowsrc and dynsrc,
// and of CSS url() and @import in style sheets, <style> blocks and style attributes; and the
// places a page offers to #fragment links (every id, and the name of each <a>). Comments
// and the text of <script>, <textarea> and <title> are skipped.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

namespace pagewick {

struct LinkReference {
    QString target;       // entities of attribute values and CSS escapes decoded
    qsizetype offset = 0; // of the target's first character in the text
    qsizetype length = 0; // of the target as it stands in the text
    bool operator==(const LinkReference&) const = default;
};

struct ScannedPage {
    QList<LinkReference> links; // in text order
    QSet<QString> anchors;      // ids and <a> names
};

ScannedPage scanPage(QStringView text);
QList<LinkReference> scanStyleSheet(QStringView text);

// An attribute value with its character references decoded: "&amp;", "&#38;", "&#x26;" and
// the named references of HTML 4 (those that stand for Latin-1 characters among them).
// Unknown names are left as they are.
QString decodeCharacterReferences(QStringView value);

} // namespace pagewick
