#include "documentfiles.h"

#include "workspace/fileio.h"
#include "workspace/textcodec.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pagewick {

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

bool DocumentFiles::AcceptedForOpen(const QString& path)
{
    static const QStringList four = {QStringLiteral(".htm"), QStringLiteral(".HTM"),
                                     QStringLiteral("html"), QStringLiteral("HTML"),
                                     QStringLiteral(".txt"), QStringLiteral(".TXT"),
                                     QStringLiteral(".css"), QStringLiteral(".CSS")};
    static const QStringList three = {QStringLiteral(".js"), QStringLiteral(".JS"),
                                      QStringLiteral("xml"), QStringLiteral("XML")};
    return four.contains(path.right(4)) || three.contains(path.right(3));
}

QString DocumentFiles::Resolve(const QString& name) const
{
    return QDir(m_services.folder->path()).absoluteFilePath(name);
}

void DocumentFiles::ReportError(const QString& text)
{
    m_services.messages->show(text, QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
}

void DocumentFiles::Open()
{
    const auto chosen = m_services.files->choose(FileDialogKind::Open, kOpenFilter, 1,
                                                 m_services.folder->path());
    if (!chosen)
        return;
    const QString path = *chosen;
    if (!AcceptedForOpen(path)) {
        m_services.messages->show(QStringLiteral("Unsupported format.."), QStringLiteral("Open"),
                                  MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    if (!FileExists(Resolve(path))) {
        ReportError(QStringLiteral("You requested a file that doesn't exist.."));
        return;
    }
    if (!m_workspace.CanAddDocument())
        return;
    // Read before the slot is made, so a failed read leaves the workspace as it was.
    const ReadResult read = ReadWholeFile(Resolve(path));
    if (!read.bytes) {
        ReportError(QStringLiteral("The file could not be read:\r\n%1\r\n%2").arg(path, read.error));
        return;
    }
    const DecodedText decoded = DecodeDocument(*read.bytes);
    if (!m_workspace.AddDocument(path, decoded.text))
        return;
    fisiere& slot = m_workspace.current();
    slot.setUtf8(decoded.encoding == TextEncoding::Utf8);
    slot.setBom(decoded.bom);
    slot.setWrittenThisRun(true); // its name is the user's own choice, not a default one
}

DocumentFiles::WriteOutcome DocumentFiles::WriteSlot(int s, const QString& path)
{
    fisiere& slot = m_workspace.slot(s);
    const QString text = slot.continut() + QStringLiteral("\r\n");
    auto bytes = EncodeDocument(text, slot.utf8() ? TextEncoding::Utf8 : TextEncoding::Windows1252,
                                slot.bom());
    if (!bytes) {
        // Never drop or replace a character the page's encoding cannot hold.
        const MsgResult answer = m_services.messages->show(
            QStringLiteral("%1 holds characters that Windows-1252 cannot store.\r\n"
                           "Save it as UTF-8 instead ?")
                .arg(slot.numele()),
            QStringLiteral("Save"), MsgButtons::YesNo, MsgIcon::Exclamation);
        if (answer != MsgResult::Yes)
            return WriteOutcome::Cancelled;
        slot.setUtf8(true);
        bytes = EncodeDocument(text, TextEncoding::Utf8, false);
        if (!bytes) {
            ReportError(QStringLiteral("%1 holds text that cannot be stored in any encoding "
                                       "this program writes.")
                            .arg(slot.numele()));
            return WriteOutcome::Failed;
        }
    }
    if (const auto error = WriteFileAtomically(Resolve(path), *bytes)) {
        ReportError(QStringLiteral("The file could not be saved:\r\n%1\r\n%2").arg(path, *error));
        return WriteOutcome::Failed;
    }
    slot.setWrittenThisRun(true);
    slot.setSchimbat(false);
    return WriteOutcome::Written;
}

bool DocumentFiles::ConfirmOverwriteOfDefaultName(int s)
{
    // Every run numbers its new documents from 1: without this question the first Save of
    // the day would silently replace yesterday's noname1.htm.
    const fisiere& slot = m_workspace.slot(s);
    if (slot.writtenThisRun() || !QFileInfo(slot.numele()).isRelative() ||
        !FileExists(Resolve(slot.numele())))
        return true;
    const MsgResult answer = m_services.messages->show(
        kOverwriteQuestion + QStringLiteral("\r\n") + Resolve(slot.numele()), QStringLiteral("Save"),
        MsgButtons::YesNo, MsgIcon::Critical, true);
    return answer == MsgResult::Yes;
}

bool DocumentFiles::Save()
{
    const int s = m_workspace.curDoc();
    m_workspace.StoreEditorText();
    if (!ConfirmOverwriteOfDefaultName(s))
        return false;
    return WriteSlot(s, m_workspace.slot(s).numele()) == WriteOutcome::Written;
}

bool DocumentFiles::SaveCurrentAs()
{
    const auto chosen = m_services.files->choose(FileDialogKind::Save, kSaveFilter, 1,
                                                 m_services.folder->path());
    if (!chosen)
        return false;
    const QString path = *chosen;
    if (FileExists(Resolve(path))) {
        const MsgResult answer = m_services.messages->show(
            kOverwriteQuestion, QStringLiteral("Save"), MsgButtons::YesNo, MsgIcon::Critical, true);
        if (answer != MsgResult::Yes)
            return false;
    }
    fisiere& slot = m_workspace.current();
    slot.setNumele(path);
    m_workspace.StoreEditorText();
    m_workspace.ShowFileLabel();
    return WriteSlot(m_workspace.curDoc(), path) == WriteOutcome::Written;
}

bool DocumentFiles::SaveCurrent(int s)
{
    if (!ConfirmOverwriteOfDefaultName(s))
        return false;
    return WriteSlot(s, m_workspace.slot(s).numele()) == WriteOutcome::Written;
}

void DocumentFiles::CloseFile()
{
    if (m_workspace.current().schimbat()) {
        const MsgResult answer = m_services.messages->show(
            QStringLiteral("This file has been modified\r\ndo you want to save it ?"),
            QStringLiteral("Close"), MsgButtons::YesNo, MsgIcon::Critical);
        // A save that was cancelled or failed keeps the document open: closing it would
        // throw the user's work away.
        if (answer == MsgResult::Yes && !SaveCurrentAs())
            return;
    }
    m_workspace.CloseCurrent();
}

bool DocumentFiles::Exit()
{
    RemovePreviewFile();
    QString text = QStringLiteral("These files have been changed\r\nDo you want to save them:\r\n\r\n");
    bool anyChanged = false;
    for (int s = 1; s <= m_workspace.docCount(); ++s) {
        const fisiere& slot = m_workspace.slot(s);
        if (slot.util() && slot.schimbat()) {
            text += slot.numele() + QStringLiteral("\r\n");
            anyChanged = true;
        }
    }
    if (!anyChanged)
        return true;
    const MsgResult answer = m_services.messages->show(text, QStringLiteral("Exit"),
                                                       MsgButtons::YesNoCancel, MsgIcon::Critical);
    if (answer == MsgResult::No)
        return true;
    if (answer != MsgResult::Yes)
        return false;
    m_workspace.StoreEditorText();
    for (int s = 1; s <= m_workspace.docCount(); ++s) {
        const fisiere& slot = m_workspace.slot(s);
        // A document that cannot be written stops the exit, so nothing is lost.
        if (slot.util() && slot.schimbat() && !SaveCurrent(s))
            return false;
    }
    return true;
}

void DocumentFiles::RemovePreviewFile()
{
    QFile::remove(Resolve(QString::fromLatin1(kPreviewFileName)));
}

} // namespace pagewick
