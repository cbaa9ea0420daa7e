/*
 * Qt-backed implementations of the services the rest of the program calls through Services.
 * QtPlatform owns one object of each kind, and services() hands out pointers to them, so a
 * Services value is usable only while its platform lives. Most methods are thin calls into Qt. The
 * picture measurer checks the file with stat before opening it and with fstat after, and asks
 * QImageReader only for the format and the size.
 */
#include "qtservices.h"

#include "platform/filefilter.h"
#include "platform/filekind.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QHeaderView>
#include <QImageReader>
#include <QLocale>
#include <QScopeGuard>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTime>
#include <QTreeView>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pagewick {

MsgResult QtMessageBox::show(const QString& text, const QString& caption, MsgButtons buttons,
                             MsgIcon icon, bool secondIsDefault)
{
    // Parenting to the active window keeps the box over the window the user is working in.
    QMessageBox box(QApplication::activeWindow());
    QString shown = text;
    // Windows line ends are reduced to "\n" before display.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    box.setWindowTitle(caption);
    // Plain text makes a '<' in a message show as typed instead of starting markup.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // secondIsDefault makes No the default in both Yes/No forms; the Ok form has only one
        // button to choose.
        box.setDefaultButton(secondIsDefault ? QMessageBox::No : QMessageBox::Yes);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(secondIsDefault ? QMessageBox::No : QMessageBox::Yes);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    // Any other result, Cancel included, is reported as Cancel.
    default:
        return MsgResult::Cancel;
    }
}

void QtFileDialog::fitToColumns(QFileDialog& dialog)
{
    const QFontMetrics metrics(dialog.font());
    // The size aims at 130 average characters by 28 lines; with 7-pixel characters and 17-pixel
    // lines that asks for 910 by 476 before the screen cap and the size hint apply.
    QSize size(metrics.averageCharWidth() * 130, metrics.lineSpacing() * 28);
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    // The size hint is a floor, so the dialog never shrinks below what its own layout needs.
    dialog.resize(size.expandedTo(dialog.sizeHint()));
    // The details view of Qt's own dialog (a desktop's native dialog has none).
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = details ? qobject_cast<QFileSystemModel*>(details->model()) : nullptr;
    if (!files)
        return;
    // The names take what the details leave.
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The columns after the name are fitted each time a folder finishes loading, since their
    // contents are known only then.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details] {
        for (int column = 1; column < details->model()->columnCount(); ++column)
            details->resizeColumnToContents(column);
    });
}

std::optional<QString> QtFileDialog::choose(FileDialogKind kind, const QString& filter,
                                            int selectedEntry, const QString& startFolder,
                                            const QString& offeredName)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setDirectory(startFolder);
    if (!offeredName.isEmpty())
        dialog.selectFile(offeredName);
    const QStringList filters = qtNameFilters(filter);
    dialog.setNameFilters(filters);
    // selectedEntry counts from 1; zero or a number past the end leaves Qt's own choice of filter.
    if (selectedEntry >= 1 && selectedEntry <= filters.size())
        dialog.selectNameFilter(filters[selectedEntry - 1]);
    // The program makes its own checks: accept missing names, never confirm overwriting,
    // never add an extension.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setAcceptMode(kind == FileDialogKind::Open ? QFileDialog::AcceptOpen
                                                      : QFileDialog::AcceptSave);
    dialog.setWindowTitle(kind == FileDialogKind::Open ? QStringLiteral("Open")
                                                       : QStringLiteral("Save As"));
    fitToColumns(dialog);
    // Cancel, or an accepted dialog with no file, gives nothing; otherwise the first selected path
    // is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void QtClipboard::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}
QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}
void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

bool QtShell::openUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}
bool QtShell::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtProgramFolder::path() const
{
    // The folder is worked out once and kept in m_path, so later calls return it unchanged.
    if (m_path.isEmpty()) {
        // The build names the folder it builds in, so a copy run from there is known.
        const QString folder = QCoreApplication::applicationDirPath();
        m_path = writableProgramFolder(
            folder, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            placeOf(folder, QStringLiteral(PAGEWICK_BUILD_FOLDER),
                    QStringLiteral("pagewick.desktop")));
    }
    return m_path;
}

// A family that several foundries supply is listed as "family [foundry]", once per foundry;
// markup wants the family name alone, once.
QStringList QtFontList::families() const
{
    QStringList names;
    QSet<QString> seen;
    // "Sans [Foundry A]" and "Sans [Foundry B]" both become "Sans", kept at its first position.
    // The foundry > 0 test leaves whole a name that begins with " [".
    for (QString family : QFontDatabase::families()) {
        const qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
        if (foundry > 0 && family.endsWith(u']'))
            family.truncate(foundry);
        if (!seen.contains(family)) {
            seen.insert(family);
            names << family;
        }
    }
    return names;
}

MeasuredPicture QtPictureSize::sizeOf(const QString& path) const
{
    // Every refusal carries a reason for the user; success carries the size and an empty reason.
    const auto refuse = [](const QString& why) { return MeasuredPicture{std::nullopt, why}; };
    const auto tooLarge = [](qint64 size) {
        const QLocale locale;
        return QStringLiteral("It is too large to measure: it holds %1, and pictures of up to "
                              "%2 are measured.")
            .arg(locale.formattedDataSize(size, 1, QLocale::DataSizeTraditionalFormat),
                 locale.formattedDataSize(kMaxPictureBytes, 1, QLocale::DataSizeTraditionalFormat));
    };
    const QByteArray name = QFile::encodeName(path);
    // Look before opening, then again at what was opened: the path may have been swapped.
    struct stat before { };
    if (path.isEmpty() || ::stat(name.constData(), &before) != 0)
        return refuse(qt_error_string(path.isEmpty() ? ENOENT : errno));
    if (const auto why = whyNotRegular(before.st_mode))
        return refuse(*why);
    if (before.st_size > kMaxPictureBytes)
        return refuse(tooLarge(before.st_size));
    // O_NONBLOCK keeps the open from waiting if the path has become a pipe since the stat, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(qt_error_string(errno));
    // From here on the descriptor is closed on every return path.
    const auto closeAtEnd = qScopeGuard([fd] { ::close(fd); });
    struct stat opened { };
    if (::fstat(fd, &opened) != 0)
        return refuse(qt_error_string(errno));
    if (const auto why = whyNotRegular(opened.st_mode))
        return refuse(*why);
    if (opened.st_size > kMaxPictureBytes)
        return refuse(tooLarge(opened.st_size));
    QFile file;
    // DontCloseHandle leaves the descriptor to the guard, so it is closed exactly once.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return refuse(file.errorString());

    // The format comes from the contents alone, so that no other reader (an SVG's parses
    // the whole file) runs on a file named like a picture.
    QImageReader reader(&file);
    const QByteArray format = reader.format();
    // Only these three formats pass; anything else is refused before its size is read.
    if (format != "gif" && format != "jpeg" && format != "png")
        return refuse(QStringLiteral("It is not a GIF, JPEG or PNG picture."));
    const QSize size = reader.size();
    // A size that comes back invalid or with a zero side counts as unreadable.
    if (!size.isValid() || size.isEmpty())
        return refuse(QStringLiteral("Its width and height cannot be read: the picture is cut "
                                     "short or damaged."));
    return {size, {}};
}

double QtClock::secondsOfDay() const
{
    // This is local time since midnight, in seconds with a fraction: 12:00:00.500 gives 43200.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtBeep::beep()
{
    QApplication::beep();
}

void QtBusyCursor::setBusy(bool busy)
{
    // A repeated state does nothing, so override cursors never stack and each set is undone by
    // exactly one restore.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

double QtRandom::next()
{
    // The result is a double in [0, 1).
    return m_generator.generateDouble();
}

Services QtPlatform::services()
{
    // Each field points into this platform object, so the copy returned stays valid only while
    // this object lives.
    Services s;
    s.messages = &m_messages;
    s.files = &m_files;
    s.clipboard = &m_clipboard;
    s.shell = &m_shell;
    s.folder = &m_folder;
    s.fonts = &m_fonts;
    s.pictures = &m_pictures;
    s.clock = &m_clock;
    s.beep = &m_beep;
    s.busy = &m_busy;
    s.random = &m_random;
    return s;
}

} // namespace pagewick
