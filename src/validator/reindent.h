#pragma once
// Re-indent: every line of a page indented by the depth of the elements open where it
// starts, reading the page as the nesting check does (void elements, end tags HTML lets the
// author leave out, start tags that close an open element). Only the spaces and tabs at the
// start of lines change: every other character and every line end (CR LF, LF, CR) stays.
//
// Where a line starts decides how it is indented:
// - in ordinary markup or text: depth x unit, where a line that begins with an end tag stands
//   at the depth of the element it closes, and one that begins with a start tag that closes
//   an open element (<li>, <tr>, <td>, <p>, ...) at the depth after that close;
// - inside <pre>, <textarea>, <script>, <style> (and the other elements whose text is kept
//   as written), inside a quoted attribute value, in <?...?> or CDATA: as it is;
// - inside a comment, a tag or a declaration that began on an earlier line: moved as that
//   line moved (its old indentation at the front gives way to the new one), so the inside of
//   a comment keeps its own layout; a line that does not begin with that old indentation
//   stays as it is;
// - a blank line (nothing but spaces and tabs) stays as it is.
// Depth counts at most kMaxIndentDepth levels, so a page whose elements are never closed is
// not pushed off to the right without end.

#include "text/textchanges.h"

#include <QString>
#include <QStringView>

namespace pagewick {

inline constexpr int kMaxIndentDepth = 40;

// The changes that re-indent text with unit (two spaces, four, a tab) per level: one
// replacement per line whose indentation changes, in the coordinates of text. None when the
// page is indented already.
TextChanges reindent(QStringView text, const QString& unit);

// The unit a page is indented with already: a tab when most indented lines begin with one,
// otherwise the smallest number of spaces that at least a fifth of the lines indented with
// spaces have; two spaces for a page with no indentation.
QString indentUnitOf(QStringView text);

} // namespace pagewick
