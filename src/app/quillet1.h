#pragma once
// The main window: menus and toolbars built from the command table, and the two child
// windows, the navigator on the left and the editor window on the right.

#include "platform/services.h"
#include "workspace/clipboardbank.h"
#include "workspace/documentfiles.h"
#include "workspace/workspace.h"

#include <QHash>
#include <QMainWindow>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;

namespace pagewick {

class vizualizare;

class Quillet1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Quillet1(Services services, QWidget* parent = nullptr);
    ~Quillet1() override;

    // Start-up: the shared values, the initial workspace, the child windows laid out.
    void Start();

    Workspace& workspace() { return *m_workspace; }
    vizualizare* editorWindow() const { return m_editor; }
    QWidget* navigatorWindow() const { return resurse; }
    QAction* command(const QString& control) const { return m_actions.value(control); }
    QToolButton* toolbarButton(const QString& key) const { return m_buttons.value(key); }
    bool navigatorShown() const { return m_navigatorShown; }
    QMdiArea* mdiArea() const { return m_mdi; }
    const ClipboardBank& clipboardBank() const { return m_bank; }

    // Runs the command of the toolbar button whose key is exactly key; any other key does
    // nothing.
    void ToolbarClick(const QString& key);

    // Command handlers, named in the command table.
    void New();
    void Open();
    void Save();
    void SaveAs();
    void Exit();
    void Undo();
    void Redo();
    void Copy();
    void Cut();
    void Paste();
    void ClipboardBankDialog();
    void Navigator();
    void Validate();
    void TextToHtml();
    void LineBreak();
    void NoBreakingSpace();
    void ShopPage();
    void HomePage();
    void UpdatePage();
    void HelpPage();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildCommands();
    void BuildChildWindows();
    void ShowNavigatorLayout();
    void HideNavigatorLayout();
    void OnMainWindowResized();
    void EndStartupLayout();
    void OnHistoryButtons(bool undo, bool redo);
    void OpenWebPage(const QString& path);
    void InsertTag(const QString& text);
    int Px(int twips) const;

    Services m_services;
    QMdiArea* m_mdi = nullptr;
    QMdiSubWindow* m_navigatorWindow = nullptr;
    QMdiSubWindow* m_editorWindow = nullptr;
    QWidget* resurse = nullptr;
    vizualizare* m_editor = nullptr;
    std::unique_ptr<Workspace> m_workspace;
    std::unique_ptr<DocumentFiles> m_files;
    ClipboardBank m_bank;
    QToolBar* Toolbar1 = nullptr;
    QToolBar* Toolbar2 = nullptr;
    QHash<QString, QAction*> m_actions;
    QHash<QString, QToolButton*> m_buttons;
    bool m_navigatorShown = true;
    bool m_startupLayoutPending = true;
    bool m_exiting = false;
};

} // namespace pagewick
