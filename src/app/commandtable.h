#pragma once
// The one table of commands: every menu entry and toolbar button of the main window is built
// from here, and dispatched to the main window's handler named in its row.

#include <vector>

namespace pagewick {

class MainWindow;
using CommandHandler = void (MainWindow::*)();

enum class RowKind { Menu, Submenu, Command, Separator };

struct CommandRow {
    RowKind kind;
    const char* id;            // objectName of the menu, submenu or QAction
    const char* parent;        // the menu or submenu it stands in ("" for a menu)
    const char* caption;       // with its access key
    const char* shortcut;      // "" for none
    const char* extraShortcut; // a second key for the same command, "" for none
    CommandHandler run;        // nullptr: not built yet, the entry is disabled
    bool checkable = false;
};

struct ToolbarRow {
    int bar;        // 1 for the upper toolbar, 2 for the lower one
    const char* id; // the command the button runs; also the button's key and objectName
    const char* tooltip;
    const char* icon; // resource path
};

const std::vector<CommandRow>& commandTable();
const std::vector<ToolbarRow>& toolbarTable();

// The maker's site; the Help menu's pages live under it.
inline constexpr const char* kSiteAddress = "https://www.orvandel.example";

} // namespace pagewick
