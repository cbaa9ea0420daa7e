#pragma once
// Every option of the program in one table: what the settings file calls it, what the
// Preferences dialog shows, its value at the first start, and the value it takes when the user
// asks for the habits of today's editors at once. An option is a switch (0 or 1) or a number
// within its bounds. What changes what a key types or a command writes starts off; what only
// shows starts on.

#include <QString>

#include <vector>

namespace pagewick {

enum class Option {
    SyntaxColours,
    TagListOnSpace,
    LineNumbers,
    CurrentLine,
    MatchingTags,
    ElementPath,
    WordWrap,
    ShowWhiteSpace,
    LongLineMarker, // the column, 0 for none
    TabWidth,
    IndentWithSpaces,
    TabIndentsLines,
    AutoIndent,
    CompletionOpensItself,   // after "<", "</", "&" and '="' without Ctrl+Space
    EndTagAfterSlash,        // "</" finishes the innermost open element's end tag
    EndTagAfterStartTag,     // the ">" of a start tag writes its end tag after the caret
    RenameTagPair,           // editing a tag's name renames its partner's
    OtherEditorsKeys,        // Ctrl+X cut, Ctrl+A select all, Ctrl+Q exit, ...
    DocumentTabs,            // a tab for each open document above the editor
    DialogsStartAtPage,      // Open and Save As start in the document's folder
    NavigatorListsEveryFile, // style sheets, scripts, pictures and text files beside the pages
    CheckWhileTyping,        // tidy and the nesting check after a pause in typing
    SpellingWhileTyping,     // misspelt words of the visible lines underlined
    ReindentCommand,         // Edit > Re-indent offered
};

struct OptionRow {
    Option option;
    const char* key;     // in the settings file, under "options/"
    const char* group;   // the Preferences dialog's page it stands on
    const char* caption; // with its access key
    int first;           // the value until the user changes it
    int todays;          // the value "today's editors" gives it
    int minimum = 0;
    int maximum = 1; // 1 with a minimum of 0: a switch
};

const std::vector<OptionRow>& optionTable();
const OptionRow& optionRow(Option option);
// Bounded to the row's minimum and maximum.
int boundedOptionValue(Option option, int value);

} // namespace pagewick
