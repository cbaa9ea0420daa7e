#pragma once
// The Tools menu's two options, each a checked entry and kept in the settings when there are
// any: syntax colours (off at first) and the tag list on Space (on at first).

#include <QPointer>

class QAction;

namespace pagewick {

class AppSettings;
class ExactTextEdit;
class SyntaxHighlighter;

class EditorOptions {
public:
    explicit EditorOptions(ExactTextEdit& edit);

    // The checked entries that show and change the options.
    void setActions(QAction* syntaxColours, QAction* tagListOnSpace);
    // Starts from what settings hold and keeps every change in them; settings must outlive
    // the options.
    void useSettings(AppSettings& settings);

    // The entries were toggled: the options follow their check marks.
    void syntaxColoursToggled();
    void tagListOnSpaceToggled();

    bool tagListOnSpace() const;
    bool syntaxColours() const;
    // Null while syntax colours are off.
    SyntaxHighlighter* syntaxHighlighter() const;

    // The options set from elsewhere (the Preferences dialog); the entries show them.
    void setSyntaxColours(bool on);
    void setTagListOnSpace(bool on);

private:
    ExactTextEdit& m_edit;
    QAction* m_syntaxColours = nullptr;
    QAction* m_tagListOnSpace = nullptr;
    AppSettings* m_settings = nullptr;
    QPointer<SyntaxHighlighter> m_highlighter;
};

} // namespace pagewick
