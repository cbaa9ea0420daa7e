#pragma once
// The 64 tag templates of the tag reference list, in the order shown: each tag written out
// with its attributes and empty values, and with its closing tag where the element has one.
// An entry is inserted exactly as it stands, trailing blanks included.

#include <QStringList>

namespace pagewick {

const QStringList& tagTemplates();

} // namespace pagewick
