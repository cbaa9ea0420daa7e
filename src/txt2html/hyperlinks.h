#pragma once
// The link pass of the converter: an address is recognised by one of ten prefixes (any
// letter case, anywhere, also inside a word) and runs up to the next space; it becomes
// <a href="address">address</a>. Only a space ends an address.

#include <QString>

namespace pagewick {

// The text with its addresses turned into anchors, for text of any length.
// The first position is always examined; a prefix that starts within the last ten
// characters of the text is not. Characters are counted as the user sees them: a character
// outside the Basic Multilingual Plane (an emoji) is one character, not two.
QString linkAddresses(const QString& text);

} // namespace pagewick
