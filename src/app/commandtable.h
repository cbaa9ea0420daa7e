#pragma once
// The one table of commands: every menu entry and toolbar button of the main window is built
// from here, and each entry runs the handler its row binds, on the object the command
// belongs to.

#include "app/commandids.h"
#include "platform/services.h"

#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace pagewick {

class AssistCommands;
class ChildWindowLayout;
class ClipboardCommands;
class DocumentFiles;
class EditorOptions;
class FindCommands;
class MarkupCommands;
class ProblemsCommands;
class LivePreviewCommand;
class SiteCommands;
class ToolCommands;
class ViewCommands;
class Workspace;

enum class RowKind { Menu, Submenu, Command, Separator };

struct CommandRow {
    RowKind kind;
    CommandId id;                   // objectName of the menu, submenu, separator or QAction
    CommandId parent;               // the menu or submenu it stands in (kMenuBar for a menu)
    const char* caption;            // with its access key
    const char* shortcut;           // "" for none
    const char* extraShortcut;      // a second key for the same command, "" for none
    std::function<void()> run = {}; // what a command does; empty for the other kinds
    bool checkable = false;
    // The key other editors give the command, in force with their keys switched on; "" for
    // none. The row's own keys that another row claims this way give way to it.
    const char* otherEditorsKey = "";
};

struct ToolbarRow {
    int bar;      // 1 for the upper toolbar, 2 for the lower one
    CommandId id; // the command the button runs; also the button's key and objectName
    const char* tooltip;
    const char* icon; // resource path
};

// The objects the commands belong to.
struct CommandHandlers {
    QWidget& window; // the parent of the About dialog
    Services services;
    Workspace& workspace;
    DocumentFiles& files;
    ChildWindowLayout& layout;
    ClipboardCommands& clipboard;
    FindCommands& find;
    ToolCommands& tools;
    SiteCommands& site;
    LivePreviewCommand& livePreview;
    MarkupCommands& markup;
    EditorOptions& options;
    ViewCommands& view;
    AssistCommands& assist;
    ProblemsCommands& problems;
    std::function<void()> exit;
    std::function<void()> closeFile;    // Close file, with its question
    std::function<void()> previousFile; // as the Previous file button
    std::function<void()> nextFile;     // as the Next file button
};

// The rows, their handlers bound to handlers, which must outlive them.
std::vector<CommandRow> commandTable(const CommandHandlers& handlers);
const std::vector<ToolbarRow>& toolbarTable();

// The keys of row in force: its own, or with the keys of other editors switched on, the
// other editors' key first and then those of its own keys that no row of table claims as
// its other editors' key.
QStringList keysInForce(const CommandRow& row, const std::vector<CommandRow>& table,
                        bool otherEditorsKeys);

// The maker's site; the Help menu's pages live under it.
inline constexpr const char* kSiteAddress = "https://www.orvandel.example";

} // namespace pagewick
