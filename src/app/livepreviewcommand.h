#pragma once
// Tools > Live preview, on and off: the document shown is served to the desktop's browser,
// which reloads as the user types (src/preview). While it runs, its address stands in the
// status bar, and a click there copies it.

#include "platform/services.h"

#include <QObject>

class QAction;
class QStatusBar;
class QToolButton;

namespace pagewick {

class DocumentFiles;
class EditorWindow;
class LivePreview;
class Workspace;

class LivePreviewCommand : public QObject {
public:
    LivePreviewCommand(Services services, Workspace& workspace, DocumentFiles& files,
                       EditorWindow& editor, QStatusBar& statusBar, QObject* parent);

    // The checkable action of the command table that runs toggle().
    void setAction(QAction* action) { m_action = action; }
    void toggle();

    LivePreview* livePreview() const { return m_preview; }

private:
    void make();

    Services m_services;
    Workspace& m_workspace;
    DocumentFiles& m_files;
    EditorWindow& m_editor;
    QStatusBar& m_statusBar;
    QAction* m_action = nullptr;
    LivePreview* m_preview = nullptr; // made at the first Live preview
    QToolButton* m_address = nullptr; // in the status bar while it runs
};

} // namespace pagewick
