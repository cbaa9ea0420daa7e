#pragma once
// The View menu's commands over the editing view (line numbers, word wrap, white space, zoom,
// matching tag, Select element), the element path in the status bar, and the options: each an
// entry of the table in options.h, shown by the View and Tools menus' check marks and by the
// Preferences dialog, and kept in the settings when there are any.

#include "workspace/options.h"

#include <QObject>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QStatusBar;
class QWidget;

namespace pagewick {

class AppSettings;
class EditorOptions;
class EditorView;
class ExactTextEdit;

class ViewCommands : public QObject {
    Q_OBJECT
public:
    ViewCommands(ExactTextEdit& edit, EditorOptions& options, QStatusBar& statusBar,
                 QWidget& dialogParent);

    // The checked entries that show the switches; action(id) finds each by its command name.
    void setActions(QAction* lineNumbers, QAction* wordWrap, QAction* showWhiteSpace);
    // Starts from what settings hold and keeps every change in them; settings must outlive
    // the commands.
    void useSettings(AppSettings& settings);

    // An option's value as the window now has it.
    int optionValue(Option option) const;
    // Sets an option, shows it in the menus and keeps it in the settings.
    void setOptionValue(Option option, int value);

    void toggleLineNumbers();
    void toggleWordWrap();
    void toggleWhiteSpace();
    void zoomIn();
    void zoomOut();
    void normalSize();
    void goToMatchingTag();
    void selectElement();
    // Selects the whole text of the line edit that has the focus (the find bar's boxes), or
    // else the whole document.
    void selectAll();
    void openPreferences();

    EditorView* editorView() const { return m_view; }

signals:
    // An option took a new value; what the window shows follows it.
    void optionChanged(pagewick::Option option, int value);

private:
    QAction* actionOf(Option option) const;

    ExactTextEdit& m_edit;
    EditorOptions& m_options;
    QWidget& m_dialogParent;
    EditorView* m_view;
    QAction* m_lineNumbers = nullptr;
    QAction* m_wordWrap = nullptr;
    QAction* m_showWhiteSpace = nullptr;
    AppSettings* m_settings = nullptr;
    std::map<Option, int> m_others; // the options neither the view nor EditorOptions holds
};

} // namespace pagewick
