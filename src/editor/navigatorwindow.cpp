#include "navigatorwindow.h"

#include "platform/qt/windowgeometry.h"
#include "platform/services.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QPainter>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QTreeView>
#include <algorithm>
#include <functional>

namespace pagewick {

const QStringList NavigatorWindow::kPagePatterns
    = {QStringLiteral("*.htm"), QStringLiteral("*.html")};

namespace {

// The kinds of file the navigator lists when it lists every file: the endings of each, the
// icon of the desktop's theme it shows, and the letter and colour of its own icon where the
// theme has none.
struct FileKindRow {
    QStringList endings;
    const char* themeIcon;
    QChar letter;
    QColor colour;
    bool picture;
};

const std::vector<FileKindRow>& fileKinds()
{
    static const std::vector<FileKindRow> kinds = {
        {{QStringLiteral("htm"), QStringLiteral("html")},
         "text-html",
         QLatin1Char('H'),
         QColor(200, 80, 30),
         false},
        {{QStringLiteral("css")}, "text-css", QLatin1Char('C'), QColor(40, 100, 200), false},
        {{QStringLiteral("js")}, "text-javascript", QLatin1Char('J'), QColor(190, 160, 0), false},
        {{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
          QStringLiteral("gif"), QStringLiteral("svg"), QStringLiteral("webp"),
          QStringLiteral("bmp"), QStringLiteral("ico")},
         "image-x-generic",
         QLatin1Char('P'),
         QColor(40, 150, 70),
         true},
        {{QStringLiteral("txt")}, "text-plain", QLatin1Char('T'), QColor(110, 110, 110), false},
    };
    return kinds;
}

const FileKindRow* kindOf(const QString& path)
{
    const QString ending = QFileInfo(path).suffix().toLower();
    for (const FileKindRow& kind : fileKinds())
        if (kind.endings.contains(ending))
            return &kind;
    return nullptr;
}

// A page with the kind's letter on a band of its colour.
QIcon letterIcon(QChar letter, const QColor& colour)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(5.5, 1.5, 21, 29));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(QRectF(2, 13, 28, 14));
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(2, 13, 28, 14), Qt::AlignCenter, QString(letter));
    return QIcon(pixmap);
}

const QColor kListBackground(224, 224, 224);
// The gap between the lists.
constexpr int kGapTwips = 100;

// A drive list that looks for newly mounted file systems each time it opens.
class DriveList : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

// Icons and type names that cost nothing. The stock ones look every file up in the MIME
// database, reading its first bytes, on the user-interface thread as the names come in: in a
// folder of thousands of files that held up typing for seconds. The lists show names only.
// Each kind of file gets its icon from its name's ending alone.
class PlainFileIcons : public QFileIconProvider {
public:
    PlainFileIcons()
        : m_folder(QFileIconProvider::icon(Folder)), m_file(QFileIconProvider::icon(File))
    {
        for (const FileKindRow& kind : fileKinds()) {
            const QIcon icon = QIcon::fromTheme(QString::fromLatin1(kind.themeIcon),
                                                letterIcon(kind.letter, kind.colour));
            for (const QString& ending : kind.endings)
                m_byEnding.insert(ending, icon);
        }
    }
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isDir())
            return m_folder;
        return m_byEnding.value(info.suffix().toLower(), m_file);
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
    }

private:
    QIcon m_folder;
    QIcon m_file;
    QHash<QString, QIcon> m_byEnding;
};

// The files of one folder of a QFileSystemModel. Whatever its filter says, the model lists
// every folder it has been asked for and the folders above them: once the list has shown a
// sub-folder, the sub-folder would stand among the files of its parent. Here only files of
// the folder pass; the folders above it stay, as the way down to it.
class FilesOnly : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setFolder(const QModelIndex& folder)
    {
        m_folder = folder;
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (m_folder != parent)
            return true;
        const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
        return !files->isDir(files->index(row, 0, parent));
    }

private:
    QPersistentModelIndex m_folder;
};

void paintAsList(QWidget* list)
{
    QPalette p = list->palette();
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(role, kListBackground);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, Qt::black);
    list->setPalette(p);
}

bool isRealFileSystem(const QStorageInfo& volume)
{
    if (!volume.isValid() || !volume.isReady())
        return false;
    // Qt leaves out most of the kernel's own file systems; these are left too.
    static const QList<QByteArray> pseudo
        = {"tmpfs",  "devtmpfs", "ramfs",   "squashfs", "autofs",  "proc",      "sysfs",
           "devpts", "cgroup",   "cgroup2", "debugfs",  "tracefs", "securityfs"};
    if (pseudo.contains(volume.fileSystemType()))
        return false;
    const QString root = volume.rootPath();
    for (const QLatin1String system : {QLatin1String("/proc"), QLatin1String("/sys"),
                                       QLatin1String("/dev"), QLatin1String("/run")})
        if (root == system || root.startsWith(system + QLatin1Char('/')))
            return false;
    // A file bind-mounted over another (as containers do) is no place to walk from.
    return QFileInfo(root).isDir();
}

// True when folder is root or lies below it.
bool isUnder(const QString& folder, const QString& root)
{
    if (folder == root)
        return true;
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return folder.startsWith(prefix);
}

} // namespace

const QStringList NavigatorWindow::kEveryFilePatterns = [] {
    QStringList patterns;
    for (const FileKindRow& kind : fileKinds())
        for (const QString& ending : kind.endings)
            patterns << QStringLiteral("*.") + ending;
    return patterns;
}();

bool NavigatorWindow::isPicture(const QString& path)
{
    const FileKindRow* kind = kindOf(path);
    return kind && kind->picture;
}

void NavigatorWindow::setListsEveryFile(bool on)
{
    if (on == m_everyFile)
        return;
    m_everyFile = on;
    fileModel->setNameFilters(on ? kEveryFilePatterns : kPagePatterns);
    fileList->setAccessibleName(on ? QStringLiteral("Files") : QStringLiteral("Pages"));
}

NavigatorWindow::NavigatorWindow(MessageBox& messages, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_icons(std::make_unique<PlainFileIcons>())
{
    setObjectName(QStringLiteral("navigatorWindow"));
    setWindowTitle(QStringLiteral(" Navigator"));
    setAutoFillBackground(true);
    resize(twipsToPixels(2535, this), twipsToPixels(4905, this));

    auto* drives = new DriveList(this);
    drives->beforePopup = [this] { fillDriveList(); };
    driveList = drives;
    driveList->setObjectName(QStringLiteral("driveList"));
    driveList->setAccessibleName(QStringLiteral("Drives"));

    folderModel = new QFileSystemModel(this);
    folderModel->setObjectName(QStringLiteral("folderModel"));
    folderModel->setIconProvider(m_icons.get());
    folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    folderTree = new QTreeView(this);
    folderTree->setObjectName(QStringLiteral("folderTree"));
    folderTree->setAccessibleName(QStringLiteral("Folders"));
    folderTree->setModel(folderModel);
    folderTree->setHeaderHidden(true);
    for (int column = 1; column < folderModel->columnCount(); ++column)
        folderTree->hideColumn(column);
    folderTree->setUniformRowHeights(true);
    folderTree->setEditTriggers(QAbstractItemView::NoEditTriggers);

    fileModel = new QFileSystemModel(this);
    fileModel->setObjectName(QStringLiteral("fileModel"));
    fileModel->setIconProvider(m_icons.get());
    fileModel->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    // Case does not matter, and ".html" pages are listed beside ".htm" ones.
    fileModel->setNameFilters(kPagePatterns);
    fileModel->setNameFilterDisables(false);
    fileFilter = new FilesOnly(this);
    fileFilter->setObjectName(QStringLiteral("fileFilter"));
    fileFilter->setSourceModel(fileModel);
    fileList = new QListView(this);
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setAccessibleName(QStringLiteral("Pages"));
    fileList->setModel(fileFilter);
    // Thousands of names lay out without measuring each one.
    fileList->setUniformItemSizes(true);
    fileList->setLayoutMode(QListView::Batched);
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    for (QWidget* list : {static_cast<QWidget*>(driveList), static_cast<QWidget*>(folderTree),
                          static_cast<QWidget*>(fileList)})
        paintAsList(list);

    connect(driveList, &QComboBox::activated, this, &NavigatorWindow::onDriveChosen);
    connect(folderTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onFolderChosen(current); });
    connect(folderModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent) {
                if (parent == folderTree->rootIndex())
                    hideRootSiblings();
                keepCurrentInSight();
            });
    connect(folderModel, &QAbstractItemModel::layoutChanged, this,
            &NavigatorWindow::keepCurrentInSight);
    for (QObject* part :
         {static_cast<QObject*>(folderTree), static_cast<QObject*>(folderTree->viewport()),
          static_cast<QObject*>(folderTree->verticalScrollBar())})
        part->installEventFilter(this);
    connect(fileList, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        const QModelIndex file = fileFilter->mapToSource(index);
        if (!fileModel->isDir(file))
            emit fileChosen(fileModel->filePath(file));
    });

    fillDriveList();
    layOut();
}

NavigatorWindow::~NavigatorWindow()
{
    // The models go before the icon provider they use.
    delete fileFilter;
    delete folderModel;
    delete fileModel;
}

QList<DriveEntry> NavigatorWindow::driveEntries()
{
    QList<DriveEntry> entries;
    const auto listed = [&](const QString& root) {
        return std::any_of(entries.cbegin(), entries.cend(),
                           [&](const DriveEntry& e) { return e.root == root; });
    };
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!isRealFileSystem(volume) || listed(root)) // the same folder may be mounted twice
            continue;
        const QString name = volume.name();
        entries.append({root, name.isEmpty() ? root : QStringLiteral("%1  [%2]").arg(root, name)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const DriveEntry& a, const DriveEntry& b) { return a.root < b.root; });
    const QString home = QDir::cleanPath(QDir::homePath());
    if (QFileInfo(home).isDir() && !listed(home))
        entries.append({home, QStringLiteral("%1  [Home]").arg(home)});
    return entries;
}

void NavigatorWindow::fillDriveList()
{
    QList<DriveEntry> entries = driveEntries();
    // The tree may still stand on a file system that has gone since: keep it listed until
    // the user picks another.
    if (!m_root.isEmpty()
        && std::none_of(entries.cbegin(), entries.cend(),
                        [&](const DriveEntry& e) { return e.root == m_root; }))
        entries.append({m_root, m_root});
    driveList->clear();
    for (const DriveEntry& e : entries)
        driveList->addItem(e.label, e.root);
    selectDriveEntry(m_root);
}

void NavigatorWindow::selectDriveEntry(const QString& root)
{
    driveList->setCurrentIndex(driveList->findData(root));
}

QString NavigatorWindow::rootOf(const QString& folder) const
{
    // The entry nearest above the folder: the home folder rather than the file system
    // that holds it.
    QString best;
    for (int i = 0; i < driveList->count(); ++i) {
        const QString root = driveList->itemData(i).toString();
        if (isUnder(folder, root) && root.size() > best.size())
            best = root;
    }
    return best;
}

void NavigatorWindow::showFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    fillDriveList();
    QString root = rootOf(clean);
    if (root.isEmpty()) {
        // A folder on no listed file system: let the tree start from the folder itself.
        root = clean;
        driveList->addItem(root, root);
    }
    setRoot(root);
    openFolder(clean);
}

void NavigatorWindow::onDriveChosen(int index)
{
    const QString root = driveList->itemData(index).toString();
    if (!QFileInfo(root).isDir()) {
        m_messages.show(QStringLiteral("The drive %1 is not ready.").arg(root),
                        QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
        selectDriveEntry(m_root);
        return;
    }
    // Back to the folder last shown there, or the nearest one above it that still exists.
    QString folder = m_folderOnRoot.value(root, root);
    while (folder != root && !QFileInfo(folder).isDir())
        folder = QFileInfo(folder).path();
    setRoot(root);
    openFolder(folder);
}

void NavigatorWindow::setRoot(const QString& root)
{
    m_root = root;
    selectDriveEntry(root);
    folderModel->setRootPath(root);
    // The tree starts from the root folder itself, shown alone among its neighbours, so that
    // it can be chosen like any folder below it.
    folderTree->setRootIndex(folderModel->index(root).parent());
    hideRootSiblings();
}

void NavigatorWindow::hideRootSiblings()
{
    const QModelIndex top = folderTree->rootIndex();
    for (int row = 0; row < folderModel->rowCount(top); ++row)
        folderTree->setRowHidden(row, top,
                                 folderModel->filePath(folderModel->index(row, 0, top)) != m_root);
}

void NavigatorWindow::openFolder(const QString& folder)
{
    const QModelIndex index = folderModel->index(folder);
    if (!index.isValid())
        return;
    for (QModelIndex open = index; open.isValid(); open = open.parent()) {
        folderTree->expand(open);
        if (folderModel->filePath(open) == m_root)
            break;
    }
    m_followCurrent = true;
    folderTree->setCurrentIndex(index);
    folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    onFolderChosen(index);
}

void NavigatorWindow::keepCurrentInSight()
{
    if (m_followCurrent)
        folderTree->scrollTo(folderTree->currentIndex(), QAbstractItemView::PositionAtCenter);
}

bool NavigatorWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The user takes the tree over: from now on it scrolls only when told to.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        m_followCurrent = false;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, e);
}

void NavigatorWindow::onFolderChosen(const QModelIndex& index)
{
    const QString folder = folderModel->filePath(index);
    if (folder.isEmpty() || folder == m_folder)
        return;
    m_folder = folder;
    m_folderOnRoot.insert(m_root, folder);
    const QModelIndex listed = fileModel->setRootPath(folder);
    static_cast<FilesOnly*>(fileFilter)->setFolder(listed);
    fileList->setRootIndex(fileFilter->mapFromSource(listed));
    fileList->scrollToTop();
}

void NavigatorWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layOut();
}

void NavigatorWindow::layOut()
{
    const int gap = twipsToPixels(kGapTwips, this);
    const int width = this->width();
    const int driveHeight = driveList->sizeHint().height();
    driveList->setGeometry(0, 0, width, driveHeight);
    // The folder tree takes a third of the window's outer height, frame and caption included.
    const auto* frame = qobject_cast<const QMdiSubWindow*>(parentWidget());
    const int outerHeight = frame ? frame->height() : height();
    const int folderTop = driveHeight + gap;
    const int folderHeight = std::max((outerHeight - driveHeight) / 3, 0);
    folderTree->setGeometry(0, folderTop, width, folderHeight);
    const int fileTop = folderTop + folderHeight + gap;
    fileList->setGeometry(0, fileTop, width, std::max(height() - fileTop, 0));
}

} // namespace pagewick
