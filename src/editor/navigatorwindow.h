#pragma once
// The navigator: a drive list, a folder tree and a file list from which a page is opened with
// a double-click (or, when it lists every file, a picture shown by the desktop). Folders are read
// by QFileSystemModel off the user-interface thread, so a folder of thousands of files never holds
// up typing, and the lists follow changes on disk. The navigator keeps its own place: it reads the
// process's current folder once, when it is first shown, and from then on moves only when the user
// picks something in it.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <memory>

class QAbstractFileIconProvider;
class QComboBox;
class QFileSystemModel;
class QListView;
class QModelIndex;
class QSortFilterProxyModel;
class QTreeView;

namespace pagewick {

class MessageBox;

// One entry of the drive list: a place the folder tree starts from.
struct DriveEntry {
    QString root;  // the folder, with "/" separators
    QString label; // what the list shows
    friend bool operator==(const DriveEntry&, const DriveEntry&) = default;
};

class NavigatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit NavigatorWindow(MessageBox& messages, QWidget* parent = nullptr);
    ~NavigatorWindow() override;

    // The names the file list shows, matched without regard to letter case.
    static const QStringList kPagePatterns;
    // With every file listed: the pages, style sheets, scripts, pictures and text files.
    static const QStringList kEveryFilePatterns;
    // Whether the navigator hands path to the desktop's viewer rather than the editor.
    static bool isPicture(const QString& path);

    // Lists the pages only (off), or every file of kEveryFilePatterns, each kind with its icon.
    void setListsEveryFile(bool on);
    bool listsEveryFile() const { return m_everyFile; }

    // The roots of the machine's real file systems (mounted, ready, not the kernel's pseudo
    // file systems), then the user's home folder.
    static QList<DriveEntry> driveEntries();

    // Picks the drive entry that holds folder, opens the folder tree down to it and lists
    // its pages.
    void showFolder(const QString& folder);
    // The folder whose pages the file list shows.
    QString currentFolder() const { return m_folder; }

    QComboBox* driveList = nullptr;
    QTreeView* folderTree = nullptr;
    QListView* fileList = nullptr;
    QFileSystemModel* folderModel = nullptr;
    QFileSystemModel* fileModel = nullptr;
    // What the file list shows: fileModel's files of the current folder, never a folder.
    QSortFilterProxyModel* fileFilter = nullptr;

signals:
    // A page of the file list was double-clicked: its full path.
    void fileChosen(const QString& path);

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void layOut();
    void fillDriveList();
    void selectDriveEntry(const QString& root);
    void onDriveChosen(int index);
    void setRoot(const QString& root);
    void hideRootSiblings();
    void openFolder(const QString& folder);
    void onFolderChosen(const QModelIndex& index);
    void keepCurrentInSight();
    QString rootOf(const QString& folder) const;

    MessageBox& m_messages;
    std::unique_ptr<QAbstractFileIconProvider> m_icons;
    QString m_root;   // the drive entry the folder tree starts from
    QString m_folder; // the folder the file list shows
    // The folder last shown under each drive entry, where picking that entry again goes.
    QHash<QString, QString> m_folderOnRoot;
    // While the folders around the current one are still read and sorted, the tree keeps it
    // in sight, until the user scrolls or clicks in the tree.
    bool m_followCurrent = false;
    bool m_everyFile = false;
};

} // namespace pagewick
