#pragma once
// The link pass of the converter: an address is recognised by one of ten prefixes (any
// letter case, anywhere, also inside a word) and runs up to the next space; it becomes
// <a href="address">address</a>. Only a space ends an address.

#include <QString>
#include <optional>

namespace pagewick {

// Positions, lengths and the scan count in signed 16-bit numbers; a pass that would need
// a number beyond this fails as a whole.
inline constexpr qsizetype kLinkPassLimit = 32767;

// The text with its addresses turned into anchors, or nothing when the pass fails:
// - a prefix is found while the text (grown by the anchors so far) is longer than the limit;
// - a prefix is found in a text of exactly the limit's length with no space after it;
// - the position after an inserted anchor would pass the limit;
// - the scan position would pass the limit.
// Position 1 is always examined; a later position p only while p <= current length - 10,
// so a prefix within the last ten characters is never seen.
std::optional<QString> linkAddresses(const QString& text);

} // namespace pagewick
