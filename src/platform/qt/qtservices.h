#pragma once
// The real platform: Qt widgets, the desktop and the machine behind the seams of
// platform/services.h.

#include "platform/services.h"

#include <QRandomGenerator>
#include <memory>

class QFileDialog;

namespace pagewick {

class QtMessageBox : public MessageBox {
public:
    MsgResult show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon,
                   bool secondIsDefault) override;
};

class QtFileDialog : public FileDialog {
public:
    std::optional<QString> choose(FileDialogKind kind, const QString& filter, int selectedEntry,
                                  const QString& startFolder, const QString& offeredName) override;

    // Qt's own file dialog opens too small for its columns: dates and types came out cut
    // short ("13 Dec...", "CM...de"). This opens it wide enough for them, and once a folder
    // is read the columns of details take the width of what they show.
    static void fitToColumns(QFileDialog& dialog);
};

class QtClipboard : public Clipboard {
public:
    void setText(const QString& text) override;
    QString text() const override;
    void clear() override;
};

class QtShell : public Shell {
public:
    bool openUrl(const QString& url) override;
    bool openFile(const QString& path) override;
};

// The folder of the executable, or the user's data folder when that cannot be written (an
// installed copy); decided once, at the first question.
class QtProgramFolder : public ProgramFolder {
public:
    QString path() const override;

private:
    mutable QString m_path;
};

class QtFontList : public FontList {
public:
    QStringList families() const override;
};

// Reads the header through a descriptor opened without waiting, after checking what stands
// at the path: a pipe or a device is never read, a file above kMaxPictureBytes never opened,
// and only GIF, JPEG and PNG contents are measured, whatever the file's name says.
class QtPictureSize : public PictureSize {
public:
    MeasuredPicture sizeOf(const QString& path) const override;
};

class QtClock : public Clock {
public:
    double secondsOfDay() const override;
};

class QtBeep : public Beep {
public:
    void beep() override;
};

class QtBusyCursor : public BusyCursor {
public:
    void setBusy(bool busy) override;

private:
    bool m_busy = false;
};

// Started from a fixed seed: every run offers the same sequence of numbers (the rollover
// dialog's default image names among them).
class QtRandom : public RandomSource {
public:
    static constexpr quint32 kSeed = 1;
    double next() override;

private:
    QRandomGenerator m_generator{kSeed};
};

// Owns one of each real seam and hands them out as Services.
class QtPlatform {
public:
    Services services();

private:
    QtMessageBox m_messages;
    QtFileDialog m_files;
    QtClipboard m_clipboard;
    QtShell m_shell;
    QtProgramFolder m_folder;
    QtFontList m_fonts;
    QtPictureSize m_pictures;
    QtClock m_clock;
    QtBeep m_beep;
    QtBusyCursor m_busy;
    QtRandom m_random;
};

} // namespace pagewick
