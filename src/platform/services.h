#pragma once
// The narrow interfaces through which the logic reaches the user, the desktop and the
// machine. Core-only: no widget type appears in any signature, so every module can be
// built and tested against the scripted fakes in tests/fakes.

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace pagewick {

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { Critical, Exclamation, Information };
enum class MsgResult { Ok, Yes, No, Cancel };

// A modal message box. The text may hold CR LF line breaks. When secondIsDefault is set the
// second button (No of Yes/No) is the default one.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual MsgResult show(const QString& text, const QString& caption, MsgButtons buttons,
                           MsgIcon icon, bool secondIsDefault = false)
        = 0;
};

enum class FileDialogKind { Open, Save };

// The common open/save dialog. The filter is "desc|pattern|desc|pattern..."; selectedEntry
// counts from 1; offeredName, when not empty, stands in the name box at first. Returns the
// chosen full path, or nothing when the user cancelled. The dialog adds no checks: it accepts
// names of missing files, never asks before replacing one and adds no extension.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual std::optional<QString> choose(FileDialogKind kind, const QString& filter,
                                          int selectedEntry, const QString& startFolder,
                                          const QString& offeredName)
        = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
    virtual void clear() = 0;
};

// Hands addresses and files to the desktop. Never builds a command line.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens an address in the desktop's browser, without waiting. False when the desktop could
    // not hand it to any program.
    virtual bool openUrl(const QString& url) = 0;
    // Opens a local file with the desktop's default program for its type, without waiting.
    // False when the desktop could not hand it to any program.
    virtual bool openFile(const QString& path) = 0;
};

// The folder that holds the program; every relative document name resolves there.
class ProgramFolder {
public:
    virtual ~ProgramFolder() = default;
    virtual QString path() const = 0;
};

class FontList {
public:
    virtual ~FontList() = default;
    virtual QStringList families() const = 0;
};

// The largest picture file that is measured. Reading a GIF, JPEG or PNG header takes a moment
// at any size, but a larger file is no picture for a page, and refusing it unread keeps the
// window from ever waiting on a huge file.
inline constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

// A picture's width and height in pixels, or why they could not be had.
struct MeasuredPicture {
    std::optional<QSize> size;
    QString failure; // for the user ("It is a named pipe, not a regular file."), without a size
};

// Width and height in pixels of a GIF, JPEG or PNG file. Only a regular file of at most
// kMaxPictureBytes is opened, and nothing ever waits on what stands at the path.
class PictureSize {
public:
    virtual ~PictureSize() = default;
    virtual MeasuredPicture sizeOf(const QString& path) const = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since midnight, local time.
    virtual double secondsOfDay() const = 0;
};

class Beep {
public:
    virtual ~Beep() = default;
    virtual void beep() = 0;
};

class BusyCursor {
public:
    virtual ~BusyCursor() = default;
    virtual void setBusy(bool busy) = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number in [0, 1).
    virtual double next() = 0;
};

// Everything the windows need from the platform, handed to the main window in one piece.
struct Services {
    MessageBox* messages = nullptr;
    FileDialog* files = nullptr;
    Clipboard* clipboard = nullptr;
    Shell* shell = nullptr;
    ProgramFolder* folder = nullptr;
    FontList* fonts = nullptr;
    PictureSize* pictures = nullptr;
    Clock* clock = nullptr;
    Beep* beep = nullptr;
    BusyCursor* busy = nullptr;
    RandomSource* random = nullptr;
};

} // namespace pagewick
