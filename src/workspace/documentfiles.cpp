/*
 * Moves documents between disk and the workspace's slots. A read is decoded in full before any
 * slot is made. A write goes through encodeForDisk, which may ask to switch to UTF-8, then through
 * writeFileAtomically. Relative names resolve against the services' folder. Save, Save As and
 * saveSlot all end in writeSlot, and only a Written outcome clears the changed flag and tells the
 * listener. Save, Save As and Exit store the editor's text into the slot first, so the slot holds
 * what is on screen.
 */
#include "documentfiles.h"

#include "workspace/fileio.h"
#include "text/textcodec.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <new>

namespace pagewick {

// Pairs of label and pattern, all separated by '|'; the save list has no XML entry.
const QString DocumentFiles::kOpenFilter = QStringLiteral(
    "All Files(*.*)|*.*|HTM Files(*.htm)|*.htm|HTML Files(*.html)|*.html|Text Files(*.txt)|*.txt|"
    "CSS Files(*.css)|*.css|Javascript Files(*.js)|*.js|XML Files(*.xml)|*.xml");
const QString DocumentFiles::kSaveFilter = QStringLiteral(
    "All Files(*.*)|*.*|HTM Files(*.htm)|*.htm|HTML Files(*.html)|*.html|Text Files(*.txt)|*.txt|"
    "CSS Files(*.css)|*.css|Javascript Files(*.js)|*.js");

namespace {
const QString kOverwriteQuestion = QStringLiteral("File exists ,overwrite it ?");
}

DocumentFiles::DocumentFiles(Services services, Workspace& workspace)
    : m_services(services), m_workspace(workspace)
{
}

bool DocumentFiles::isAcceptedForOpen(const QString& path)
{
    // The test is on the last four or three characters only. "html" and "xml" carry no dot, so any
    // name ending in those letters passes; "page.html" passes through its last four characters
    // "html". "notes.Txt" is refused because only all-lower and all-upper forms are listed.
    static const QStringList four
        = {QStringLiteral(".htm"), QStringLiteral(".HTM"), QStringLiteral("html"),
           QStringLiteral("HTML"), QStringLiteral(".txt"), QStringLiteral(".TXT"),
           QStringLiteral(".css"), QStringLiteral(".CSS")};
    static const QStringList three = {QStringLiteral(".js"), QStringLiteral(".JS"),
                                      QStringLiteral("xml"), QStringLiteral("XML")};
    return four.contains(path.right(4)) || three.contains(path.right(3));
}

QString DocumentFiles::resolve(const QString& name) const
{
    return QDir(m_services.folder->path()).absoluteFilePath(name);
}

void DocumentFiles::reportError(const QString& text)
{
    m_services.messages->show(text, QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
}

void DocumentFiles::reportSaveError(const QString& path, const QString& why)
{
    reportError(QStringLiteral("The file could not be saved:\r\n%1\r\n%2").arg(path, why));
}

bool DocumentFiles::optionOn(Option option) const
{
    // Uses the window's values when setOptions gave a function, else the first value of the
    // option's row; any nonzero value counts as on.
    return (m_option ? m_option(option) : optionRow(option).first) != 0;
}

QString DocumentFiles::dialogFolder() const
{
    if (!optionOn(Option::DialogsStartAtPage))
        return m_services.folder->path();
    const QString name = m_workspace.current().name;
    // A default name is relative, so it never supplies a folder and the search falls through to
    // the last folder chosen.
    if (!QFileInfo(name).isRelative()) {
        const QString folder = QFileInfo(name).absolutePath();
        // The folder may have been removed since the document was opened; then the next choice is
        // tried.
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!m_lastDialogFolder.isEmpty() && QFileInfo(m_lastDialogFolder).isDir())
        return m_lastDialogFolder;
    return m_services.folder->path();
}

std::optional<QString> DocumentFiles::chooseFile(FileDialogKind kind, const QString& filter,
                                                 const QString& offeredName)
{
    const bool atPage = optionOn(Option::DialogsStartAtPage);
    // The offered name is passed only when the dialogs start at the page.
    auto chosen = m_services.files->choose(kind, filter, 1, dialogFolder(),
                                           atPage ? offeredName : QString());
    if (chosen)
        m_lastDialogFolder = QFileInfo(resolve(*chosen)).absolutePath();
    return chosen;
}

void DocumentFiles::open()
{
    const auto chosen = chooseFile(FileDialogKind::Open, kOpenFilter, {});
    if (!chosen)
        return;
    const QString path = *chosen;
    if (!isAcceptedForOpen(path)) {
        m_services.messages->show(QStringLiteral("Unsupported format.."), QStringLiteral("Open"),
                                  MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    // Only whether something stands there: a file that cannot be read is reported with its
    // own reason by the read.
    if (!pathExists(resolve(path))) {
        reportError(QStringLiteral("You requested a file that doesn't exist.."));
        return;
    }
    openPath(path);
}

bool DocumentFiles::openPath(const QString& path)
{
    // A workspace with no room refuses here without a message box of its own.
    if (!m_workspace.canAddDocument())
        return false;
    // Read before the slot is made, so a failed read leaves the workspace as it was.
    const auto refuse = [&](const QString& why) {
        reportError(QStringLiteral("The file could not be opened:\r\n%1\r\n%2").arg(path, why));
        return false;
    };
    ReadResult read = readWholeFile(resolve(path), m_access);
    if (!read.bytes)
        return refuse(read.error);
    const qint64 size = read.bytes->size();
    DecodedText decoded;
    try {
        decoded = decodeDocument(*read.bytes);
        // The raw bytes are freed right after decoding, so the size check below and the new slot
        // find only the decoded text held in memory.
        read.bytes.reset();
    } catch (const std::bad_alloc&) {
        // Running out of memory while decoding is reported as a file too large to edit, with the
        // original byte size.
        return refuse(tooLargeToEdit(size, -1));
    }
    if (!roomToEdit(decoded.text.size(), m_access))
        return refuse(tooLargeToEdit(size, -1));
    // Only here does the workspace change; a refusal from addDocument is not reported again.
    if (!m_workspace.addDocument(path, decoded.text))
        return false;
    // Relies on addDocument having made the new slot current.
    DocumentSlot& slot = m_workspace.current();
    slot.format = decoded.format;
    slot.writtenThisRun = true; // its name is the user's own choice, not a default one
    if (m_listener)
        m_listener(resolve(path));
    return true;
}

std::optional<DocumentFiles::EncodedText> DocumentFiles::encodeForDisk(const DocumentSlot& slot,
                                                                       const QString& text,
                                                                       const QString& caption,
                                                                       const QString& offer)
{
    // The slot's own format is tried first; the format that worked goes back to the caller, which
    // stores it in the slot.
    if (auto bytes = encodeDocument(text, slot.format))
        return EncodedText{std::move(*bytes), slot.format};
    // Never drop or replace a character the page's encoding cannot hold.
    const MsgResult answer = m_services.messages->show(
        QStringLiteral("%1 holds characters that Windows-1252 cannot store.\r\n%2")
            .arg(slot.name, offer),
        caption, MsgButtons::YesNo, MsgIcon::Exclamation);
    // No, or a closed box, cancels; nothing is written.
    if (answer != MsgResult::Yes)
        return std::nullopt;
    if (auto bytes = encodeDocument(text, FileFormat::utf8()))
        return EncodedText{std::move(*bytes), FileFormat::utf8()};
    // Neither the slot's format nor UTF-8 could encode the text.
    reportError(QStringLiteral("%1 holds text that cannot be stored in any encoding "
                               "this program writes.")
                    .arg(slot.name));
    return std::nullopt;
}

DocumentFiles::WriteOutcome DocumentFiles::writeSlot(int s, const QString& path)
{
    // A page too large to encode in the memory left is reported; the document stays changed.
    try {
        return encodeAndWrite(s, path);
    } catch (const std::bad_alloc&) {
        reportSaveError(path, QStringLiteral("There is not enough free memory to write it out."));
        return WriteOutcome::Failed;
    }
}

DocumentFiles::WriteOutcome DocumentFiles::encodeAndWrite(int s, const QString& path)
{
    DocumentSlot& slot = m_workspace.slot(s);
    // The text exactly, nothing appended: a file opened and saved unchanged keeps every byte.
    const auto encoded = encodeForDisk(slot, slot.text, QStringLiteral("Save"),
                                       QStringLiteral("Save it as UTF-8 instead ?"));
    if (!encoded)
        return WriteOutcome::Cancelled;
    // The format is taken before the write, so after a failed write the slot keeps the format
    // chosen here.
    slot.format = encoded->format;
    // An error text comes back only on failure; writing atomically leaves the old file as it was
    // when the write fails.
    if (const auto error = writeFileAtomically(resolve(path), encoded->bytes, m_access)) {
        reportSaveError(path, *error);
        return WriteOutcome::Failed;
    }
    slot.writtenThisRun = true;
    // The changed flag clears only after a successful write.
    m_workspace.setSlotChanged(s, false);
    if (m_listener)
        m_listener(resolve(path));
    return WriteOutcome::Written;
}

bool DocumentFiles::confirmReplace(const QString& path, const QString& question)
{
    const QString target = resolve(path);
    // The question is about whatever stands there, readable or not.
    if (!pathExists(target))
        return true;
    // A folder, pipe or device cannot be replaced by a page: say so instead of asking.
    if (const auto why = notARegularFile(target)) {
        reportSaveError(path, *why);
        return false;
    }
    // A file in the way is replaced only on Yes.
    const MsgResult answer = m_services.messages->show(question, QStringLiteral("Save"),
                                                       MsgButtons::YesNo, MsgIcon::Critical, true);
    return answer == MsgResult::Yes;
}

bool DocumentFiles::confirmOverwriteOfDefaultName(int s)
{
    // Every run numbers its new documents from 1: without this question the first Save of
    // the day would silently replace yesterday's noname1.htm.
    const DocumentSlot& slot = m_workspace.slot(s);
    // No question for a name this run already wrote, or for a full path the user chose. For
    // example, "noname1.htm" never written this run is checked against the program's folder.
    if (slot.writtenThisRun || !QFileInfo(slot.name).isRelative())
        return true;
    return confirmReplace(slot.name,
                          kOverwriteQuestion + QStringLiteral("\r\n") + resolve(slot.name));
}

bool DocumentFiles::save()
{
    const int s = m_workspace.currentNumber();
    // The editor's text goes into the slot before anything can be written.
    m_workspace.storeEditorText();
    if (!confirmOverwriteOfDefaultName(s))
        return false;
    return writeSlot(s, m_workspace.slot(s).name) == WriteOutcome::Written;
}

bool DocumentFiles::saveCurrentAs()
{
    // Only the file name is offered; the folder comes from dialogFolder().
    const auto chosen = chooseFile(FileDialogKind::Save, kSaveFilter,
                                   QFileInfo(m_workspace.current().name).fileName());
    if (!chosen)
        return false;
    const QString path = *chosen;
    // A refusal here returns before the editor's text is stored into the slot.
    if (!confirmReplace(path, kOverwriteQuestion))
        return false;
    m_workspace.storeEditorText();
    // The document takes the new name only once it is written there: after a failed or
    // cancelled write the next Save still aims at the file it came from.
    if (writeSlot(m_workspace.currentNumber(), path) != WriteOutcome::Written)
        return false;
    m_workspace.renameCurrent(path);
    return true;
}

bool DocumentFiles::saveSlot(int s)
{
    if (!confirmOverwriteOfDefaultName(s))
        return false;
    return writeSlot(s, m_workspace.slot(s).name) == WriteOutcome::Written;
}

void DocumentFiles::closeFile()
{
    // Yes leads to Save As, even for a document that already has a name; No closes without saving.
    if (m_workspace.current().changed) {
        const MsgResult answer = m_services.messages->show(
            QStringLiteral("This file has been modified\r\ndo you want to save it ?"),
            QStringLiteral("Close"), MsgButtons::YesNo, MsgIcon::Critical);
        // A save that was cancelled or failed keeps the document open: closing it would
        // throw the user's work away.
        if (answer == MsgResult::Yes && !saveCurrentAs())
            return;
    }
    m_workspace.closeCurrent();
}

bool DocumentFiles::askToExit()
{
    // The preview file is deleted even when the user then cancels the exit.
    removePreviewFile();
    QString text
        = QStringLiteral("These files have been changed\r\nDo you want to save them:\r\n\r\n");
    bool anyChanged = false;
    // Slots are numbered from 1 up to and including slotCount().
    for (int s = 1; s <= m_workspace.slotCount(); ++s) {
        const DocumentSlot& slot = m_workspace.slot(s);
        if (slot.inUse && slot.changed) {
            text += slot.name + QStringLiteral("\r\n");
            anyChanged = true;
        }
    }
    if (!anyChanged)
        return true;
    const MsgResult answer = m_services.messages->show(text, QStringLiteral("Exit"),
                                                       MsgButtons::YesNoCancel, MsgIcon::Critical);
    // No ends the program without saving; Cancel and any other answer keep it running.
    if (answer == MsgResult::No)
        return true;
    if (answer != MsgResult::Yes)
        return false;
    // Done once before the loop, since saveSlot does not store the editor's text itself.
    m_workspace.storeEditorText();
    for (int s = 1; s <= m_workspace.slotCount(); ++s) {
        const DocumentSlot& slot = m_workspace.slot(s);
        // A document that cannot be written stops the exit, so nothing is lost.
        if (slot.inUse && slot.changed && !saveSlot(s))
            return false;
    }
    return true;
}

QString DocumentFiles::previewPath() const
{
    return resolve(QString::fromLatin1(kPreviewFileName));
}

bool DocumentFiles::preview()
{
    m_workspace.storeEditorText();
    const DocumentSlot& slot = m_workspace.current();
    // The document's own encoding, but its changed flag and its file stay as they are.
    const auto encoded
        = encodeForDisk(slot, slot.text + QStringLiteral("\r\n"), QStringLiteral("Browser Preview"),
                        QStringLiteral("Show the preview in UTF-8 instead ?"));
    if (!encoded)
        return false;
    // Every preview uses the same path, so each one replaces the last.
    const QString path = previewPath();
    if (const auto error = writeFileAtomically(path, encoded->bytes, m_access)) {
        reportError(
            QStringLiteral("The preview file could not be written:\r\n%1\r\n%2").arg(path, *error));
        return false;
    }
    if (!m_services.shell->openFile(path)) {
        reportError(QStringLiteral("No program could be started to show the preview file:\r\n%1")
                        .arg(path));
        return false;
    }
    return true;
}

void DocumentFiles::removePreviewFile()
{
    // The result is ignored, so a preview file that is already gone is no error.
    QFile::remove(previewPath());
}

void DocumentFiles::setOptions(std::function<int(Option)> value)
{
    m_option = std::move(value);
}

void DocumentFiles::setFileListener(std::function<void(const QString& path)> listener)
{
    m_listener = std::move(listener);
}

} // namespace pagewick
