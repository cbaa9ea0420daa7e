#pragma once
// What the program knows about HTML elements, shared by the nesting check and the editing
// assistance so that the two never disagree: which never take an end tag, which may leave it
// out, whose content is raw text, which start tags close an open element by themselves, which
// are obsolete, and for the completion list a line on each and its own attributes. Unknown
// names (custom elements, typing mistakes) are ordinary elements that need their end tag.

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace pagewick {

enum ElementFlag : quint16 {
    kVoidElement = 0x01,       // never has content or an end tag: <br>, <img>, ...
    kOptionalEnd = 0x02,       // HTML lets the author leave the end tag out: <p>, <li>, ...
    kRawText = 0x04,           // the content is text up to the element's own end tag
    kClosesParagraph = 0x08,   // its start tag closes an open <p>: blocks, lists, headings
    kParagraphBoundary = 0x10, // an open <p> below it is out of reach (tables, objects)
    kListItemBoundary = 0x20,  // an open <li>, <dd> or <dt> below it is out of reach
    kObsolete = 0x40,          // no longer part of HTML; old pages still carry it
};

// The elements that a start tag closes when one of them is open above the nearest boundary.
enum class ImpliedClose : quint8 {
    None,
    ListItem,       // <li>: an open <li>
    DefinitionItem, // <dd>, <dt>: an open <dd> or <dt>
    Cell,           // <td>, <th>: an open cell
    Row,            // <tr>: an open row and its cell
    TableSection,   // <thead>, <tbody>, <tfoot>, <colgroup>: an open section, row or cell
    Option,         // <option>: an open <option>
    OptionGroup,    // <optgroup>: an open <option> or <optgroup>
    Body,           // <body>: an open <head>
    Paragraph,      // a start tag with kClosesParagraph: an open <p>
};
inline constexpr int kImpliedCloseCount = 10;

inline constexpr int kUnknownElement = -1;

// Known elements are numbered 0 ... knownElementCount() - 1.
int knownElementCount();

// The number of a known element from its tag name in any letter case, or kUnknownElement.
int elementIndex(QStringView name);

// The name of a known element in lower case (one shared string per element).
QString knownElementName(int element);

quint16 elementFlags(int element);

// A line on what the element is, e.g. "Ordered (numbered) list".
QString elementDescription(int element);

// The element's own attributes (the global ones not included), most used first.
QList<QString> elementAttributes(int element);
ImpliedClose impliedCloseOf(int element);

// Whether an open element is closed by, or stops, the search of a start tag's ImpliedClose.
bool isImpliedCloseTarget(ImpliedClose kind, int element);
bool isImpliedCloseBoundary(ImpliedClose kind, int element);

} // namespace pagewick
