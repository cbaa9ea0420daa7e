#pragma once
// The file pickers of the tag dialogs. Each picker shows the open dialog in the program's
// folder with its own filter, turns every backslash of the chosen path into "/", and takes
// only the endings it lists, letter case exact ("GIF" and "gif", never "Gif"); any other
// ending gets "Format not supported !". Cancelling is silent.

#include "platform/services.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace pagewick {

struct FilePickerKind {
    QString filter;      // "desc|pattern|..." as the file dialog takes it
    QStringList endings; // the last three characters a chosen path may have
};

// GIF, JPG and PNG pictures: the picture buttons of the table, style sheet, rollover, image
// and AVI dialogs.
const FilePickerKind& picturePicker();
const FilePickerKind& activeXPicker();   // OCX controls
const FilePickerKind& aviPicker();       // AVI movies
const FilePickerKind& flashPicker();     // SWF movies
const FilePickerKind& shockwavePicker(); // DCR movies

// True when the path ends in exactly one of the kind's endings.
bool hasAcceptedEnding(const QString& path, const FilePickerKind& kind);

// Runs the picker: the chosen path with forward slashes, or nothing when the user cancelled
// or the ending was refused (after telling the user).
std::optional<QString> pickFile(const Services& services, const FilePickerKind& kind);

// The width and height of the picked picture at path. A picture that cannot be measured gets
// an "Error" box naming it and the reason, and gives nothing.
std::optional<QSize> measurePicture(const Services& services, const QString& path);

// The "file:" address of a local path, as the markup writes it: "file:///" + path, except
// that a path already starting with one "/" brings its own third slash ("file:///home/...",
// never "file:////home/..."). A network path ("//server/share") keeps the usual form.
QString fileAddress(const QString& path);

} // namespace pagewick
