#pragma once
// Reading documents into the workspace and writing them back: Open, Save, Save As, Close
// file's question and Exit. Nothing here loses a byte: failed writes leave the old file
// whole, are reported, and leave the document marked changed.

#include "platform/services.h"
#include "text/textcodec.h"
#include "workspace/options.h"
#include "workspace/fileio.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace pagewick {

struct DocumentSlot;
class Workspace;

class DocumentFiles {
public:
    DocumentFiles(Services services, Workspace& workspace);

    static const QString kOpenFilter;
    static const QString kSaveFilter;
    static constexpr const char* kPreviewFileName = "TempPreview.htm";

    // The extension test of Open, letter case exact.
    static bool isAcceptedForOpen(const QString& path);

    // A relative name (a default document name) resolves in the program's folder.
    QString resolve(const QString& name) const;

    // The Open command: the open dialog, the extension test and the existence test, then
    // openPath().
    void open();
    // Reads a file whole into a new slot, named by path, shown unchanged with a fresh
    // history. Every way of opening a file ends here. A file that cannot be read gets an
    // "Error" box and leaves the workspace as it was; false then.
    bool openPath(const QString& path);
    bool save();
    // The Save As command on the current document. True when the file was written; only then
    // does the document take the chosen name.
    bool saveCurrentAs();
    // Writes slot s's stored text to its name. True when written.
    bool saveSlot(int s);
    // Close file, with its question about a changed document. A document whose save was
    // cancelled or failed stays open.
    void closeFile();
    // The Exit question. True when the program may end.
    bool askToExit();
    // Browser Preview: the editor's text goes into the current slot and is written, with
    // CR LF, to the preview file in the program's folder, which the desktop then opens in
    // the default program for web pages. Leaves the document's changed flag and its own file
    // alone. A failed write or a desktop that cannot open the file gets an "Error" box.
    bool preview();
    QString previewPath() const;
    // Empties and deletes the preview file in the program's folder.
    void removePreviewFile();

    // The size limit and the write every read and save here go through; tests lower the
    // one and replace the other.
    void setFileAccess(const FileAccess& access) { m_access = access; }
    // Told the full path of every file read into a document or written under a document's
    // name, once that succeeded (the preview file is neither).
    void setFileListener(std::function<void(const QString& path)> listener);
    // Where the options' values come from (the window's); without it every option has its
    // first value.
    void setOptions(std::function<int(Option)> value);

    // Where Open and Save As start: the program's folder, or with the dialogs starting at
    // the page, the current document's folder, else the folder last chosen in them.
    QString dialogFolder() const;

private:
    enum class WriteOutcome { Written, Cancelled, Failed };
    struct EncodedText {
        QByteArray bytes;
        FileFormat format;
    };
    // The bytes text goes to disk as: the slot's own encoding, or UTF-8 when a character
    // needs it and the user says Yes to the question (caption, and offer as its last line).
    // Nothing when the user declined, or when no encoding holds the text (reported).
    std::optional<EncodedText> encodeForDisk(const DocumentSlot& slot, const QString& text,
                                             const QString& caption, const QString& offer);
    WriteOutcome writeSlot(int s, const QString& path);
    WriteOutcome encodeAndWrite(int s, const QString& path);
    // Before a save replaces whatever stands at path: true to go on.
    bool confirmReplace(const QString& path, const QString& question);
    bool confirmOverwriteOfDefaultName(int s);
    void reportError(const QString& text);
    void reportSaveError(const QString& path, const QString& why);
    bool optionOn(Option option) const;
    // The file dialog, starting where dialogFolder() says; remembers the folder chosen.
    std::optional<QString> chooseFile(FileDialogKind kind, const QString& filter,
                                      const QString& offeredName);

    Services m_services;
    Workspace& m_workspace;
    FileAccess m_access;
    std::function<void(const QString&)> m_listener;
    std::function<int(Option)> m_option;
    QString m_lastDialogFolder; // of the file last chosen in Open or Save As
};

} // namespace pagewick
