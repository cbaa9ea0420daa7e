#pragma once
// HTML attributes as the completion list offers them: the global ones, each element's own
// (htmlelements.h lists them), a line on each, and the values of those that take one of a
// known set.

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace pagewick {

enum AttributeFlag : quint8 {
    kBooleanAttribute = 0x01, // present or absent: written without a value
    kUrlAttribute = 0x02,     // its value is an address, or a list of them (srcset)
    kTokenList = 0x04,        // its value is a list of words separated by spaces (rel, sandbox)
    kEventHandler = 0x08,     // a script run on an event (onclick)
    kCandidateList = 0x10,    // addresses with descriptors, separated by commas (srcset)
};

struct AttributeValue {
    QString value;
    QString description;
};

// 0 for an attribute this table does not know (data-*, aria-*, misspellings).
quint8 attributeFlags(QStringView name);

// A line on what the attribute does; empty when unknown.
QString attributeDescription(QStringView name);

// The attributes a start tag of element may carry: its own, then the global ones, then the
// event handlers. For an unknown element, the global ones and the event handlers.
QList<QString> attributesFor(int element);

// The values an attribute takes, when it takes one of a known set; element is its tag's name.
QList<AttributeValue> attributeValues(QStringView element, QStringView attribute);

} // namespace pagewick
