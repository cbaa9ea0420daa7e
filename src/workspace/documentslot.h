#pragma once
#include "text/textcodec.h"

#include <QString>

namespace pagewick {

// One workspace slot: a document record.
struct DocumentSlot {
    bool inUse = false;   // the slot holds an open document
    bool changed = false; // changed since loaded, created or saved
    QString name;         // full path, or a default name
    // The stored text. While the slot is shown the editor holds the live text: the stored copy
    // is let go at the first edit, and stored again whenever the workspace stores the editor's.
    QString text;
    // How the stored text goes back to disk; remembered from the read.
    FileFormat format;
    // Set once this run has written the file under its current name.
    bool writtenThisRun = false;

    // A closed slot: not in use, name and text a single blank.
    void close()
    {
        *this = DocumentSlot();
        name = text = QStringLiteral(" ");
    }
};

} // namespace pagewick
