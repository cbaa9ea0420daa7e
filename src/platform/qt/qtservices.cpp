#include "qtservices.h"

#include "platform/filefilter.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImageReader>
#include <QMessageBox>
#include <QSet>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>

namespace pagewick {

MsgResult QtMessageBox::show(const QString& text, const QString& caption, MsgButtons buttons,
                             MsgIcon icon, bool secondIsDefault)
{
    QMessageBox box(QApplication::activeWindow());
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    box.setWindowTitle(caption);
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
    default:
        return MsgResult::Cancel;
    }
}

std::optional<QString> QtFileDialog::choose(FileDialogKind kind, const QString& filter,
                                            int selectedEntry, const QString& startFolder)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setDirectory(startFolder);
    const QStringList filters = qtNameFilters(filter);
    dialog.setNameFilters(filters);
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

void QtShell::openUrl(const QString& url)
{
    QDesktopServices::openUrl(QUrl(url));
}
bool QtShell::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString QtProgramFolder::path() const
{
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

std::optional<QSize> QtPictureSize::sizeOf(const QString& path) const
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid())
        return std::nullopt;
    return size;
}

double QtClock::secondsOfDay() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtBeep::beep()
{
    QApplication::beep();
}

void QtBusyCursor::setBusy(bool busy)
{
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
    return m_generator.generateDouble();
}

Services QtPlatform::services()
{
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
