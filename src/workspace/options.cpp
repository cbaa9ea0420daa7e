/*
 * Keeps every option's row in a table built once, on the first call, and looks a row up by walking
 * the table for its option. Values from elsewhere, such as the settings file, are clamped to the
 * row's bounds before use.
 */
#include "workspace/options.h"

#include <algorithm>

namespace pagewick {

const std::vector<OptionRow>& optionTable()
{
    using O = Option;
    // Rows that give only first and todays take minimum 0 and maximum 1 from OptionRow, which
    // makes them switches; only TabWidth (1..16, 8 at first, 4 for today's editors) and
    // LongLineMarker (0..400, 80 in both) give bounds of their own. Rows are grouped by dialog
    // page, not in the enum's order, so the table is searched rather than indexed by the enum
    // value.
    static const std::vector<OptionRow> table = {
        {O::SyntaxColours, "syntaxColours", "Editing", "&Syntax colours", 0, 1},
        {O::TagListOnSpace, "tagListOnSpace", "Editing", "&Tag list on Space", 1, 1},
        {O::TabIndentsLines, "tabIndentsLines", "Editing",
         "Tab and Shift+Tab &indent the selected lines", 0, 1},
        {O::AutoIndent, "autoIndent", "Editing", "&Enter keeps the line's indentation", 0, 1},
        {O::IndentWithSpaces, "indentWithSpaces", "Editing", "Tab types s&paces", 0, 1},
        {O::TabWidth, "tabWidth", "Editing", "Tab &width (columns)", 8, 4, 1, 16},
        {O::LineNumbers, "lineNumbers", "View", "&Line numbers", 1, 1},
        {O::CurrentLine, "currentLine", "View", "Highlight the &current line", 1, 1},
        {O::MatchingTags, "matchingTags", "View", "Highlight &matching tags and brackets", 1, 1},
        {O::ElementPath, "elementPath", "View", "&Element path in the status bar", 1, 1},
        {O::WordWrap, "wordWrap", "View", "&Word wrap", 0, 1},
        {O::ShowWhiteSpace, "showWhiteSpace", "View", "Show white &space and line ends", 0, 0},
        {O::LongLineMarker, "longLineMarker", "View", "Long-line ma&rker at column (0 for none)",
         80, 80, 0, 400},
        {O::CompletionOpensItself, "completionOpensItself", "Completion",
         "&Open the completion list after <, </, & and =\"", 0, 1},
        {O::EndTagAfterSlash, "endTagAfterSlash", "Completion", "&Finish the end tag after </", 0,
         1},
        {O::EndTagAfterStartTag, "endTagAfterStartTag", "Completion",
         "&Write the end tag when a start tag is closed with >", 0, 1},
        {O::RenameTagPair, "renameTagPair", "Completion", "&Rename the end tag with its start tag",
         0, 1},
        {O::OtherEditorsKeys, "otherEditorsKeys", "Habits",
         "&Keys of other editors (Ctrl+X cut, Ctrl+C copy, Ctrl+V paste, Ctrl+A select all, "
         "Ctrl+Q exit, Ctrl+W close)",
         0, 1},
        {O::DocumentTabs, "documentTabs", "Habits", "Document &tabs above the editor", 1, 1},
        {O::DialogsStartAtPage, "dialogsStartAtPage", "Habits",
         "Open and Save As start in the &document's folder", 0, 1},
        {O::NavigatorListsEveryFile, "navigatorListsEveryFile", "Habits",
         "The &navigator lists style sheets, scripts, pictures and text files too", 0, 1},
        {O::CheckWhileTyping, "checkWhileTyping", "Checks",
         "&Check the page with tidy while typing (Problems panel and underlines)", 1, 1},
        {O::SpellingWhileTyping, "spellingWhileTyping", "Checks", "Check &spelling while typing", 1,
         1},
        {O::ReindentCommand, "reindentCommand", "Checks", "Offer &Re-indent in the Edit menu", 1,
         1},
    };
    return table;
}

const OptionRow& optionRow(Option option)
{
    const auto& table = optionTable();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [option](const OptionRow& r) { return r.option == option; });
    // Every enum value is expected to have a row; the assert checks this only in debug builds.
    Q_ASSERT(row != table.end());
    return *row;
}

int boundedOptionValue(Option option, int value)
{
    const OptionRow& row = optionRow(option);
    // Examples: TabWidth 0 becomes 1, LongLineMarker 500 becomes 400, and 7 for a switch becomes
    // 1.
    return std::clamp(value, row.minimum, row.maximum);
}

} // namespace pagewick
