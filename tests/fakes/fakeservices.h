#pragma once
// The scripted platform: every seam answers from a queue the test fills and records each
// call, so tests can check captions, texts, icons, buttons and filters exactly.

#include "platform/services.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

namespace pagewick::fakes {

struct MessageCall {
    QString text;
    QString caption;
    MsgButtons buttons;
    MsgIcon icon;
    bool secondIsDefault;
};

class FakeMessageBox : public MessageBox {
public:
    MsgResult show(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon,
                   bool secondIsDefault) override;
    // Answers are used in order; with none queued an OK box answers Ok and a question Cancel
    // (Yes/No questions: No).
    std::deque<MsgResult> answers;
    QList<MessageCall> calls;
};

struct FileDialogCall {
    FileDialogKind kind;
    QString filter;
    int selectedEntry;
    QString startFolder;
    QString offeredName;
};

class FakeFileDialog : public FileDialog {
public:
    std::optional<QString> choose(FileDialogKind kind, const QString& filter, int selectedEntry,
                                  const QString& startFolder, const QString& offeredName) override;
    // Each answer is a path or std::nullopt (cancelled); with none queued the dialog cancels.
    std::deque<std::optional<QString>> answers;
    QList<FileDialogCall> calls;
};

class FakeClipboard : public Clipboard {
public:
    void setText(const QString& text) override { m_text = text; }
    QString text() const override { return m_text; }
    void clear() override
    {
        m_text.clear();
        ++clears;
    }
    QString m_text;
    int clears = 0;
};

class FakeShell : public Shell {
public:
    bool openUrl(const QString& url) override
    {
        urls << url;
        return openUrlSucceeds;
    }
    bool openFile(const QString& path) override
    {
        files << path;
        return openFileSucceeds;
    }
    QStringList urls;
    QStringList files;
    bool openFileSucceeds = true; // false: the desktop has no program for the file
    bool openUrlSucceeds = true;  // false: the desktop has no browser
};

class FakeProgramFolder : public ProgramFolder {
public:
    explicit FakeProgramFolder(QString path = {}) : m_path(std::move(path)) { }
    QString path() const override { return m_path; }
    QString m_path;
};

class FakeFontList : public FontList {
public:
    QStringList families() const override { return list; }
    QStringList list{QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
};

// Measures the pictures it knows; any other path fails with the reason given.
class FakePictureSize : public PictureSize {
public:
    MeasuredPicture sizeOf(const QString& path) const override;
    QList<QPair<QString, QSize>> known;
    QString failure = QStringLiteral("It is not a GIF, JPEG or PNG picture.");
    mutable QStringList asked;
};

class FakeClock : public Clock {
public:
    double secondsOfDay() const override;
    // Successive answers; the last one repeats.
    std::deque<double> times{0.0};
};

class FakeBeep : public Beep {
public:
    void beep() override { ++count; }
    int count = 0;
};

class FakeBusyCursor : public BusyCursor {
public:
    void setBusy(bool busy) override { states << busy; }
    QList<bool> states;
};

class FakeRandom : public RandomSource {
public:
    double next() override;
    std::deque<double> values;
};

// All fakes together, with a Services view over them. The program folder defaults to a
// folder the test owns.
struct FakePlatform {
    explicit FakePlatform(const QString& folderPath = {});
    FakeMessageBox messages;
    FakeFileDialog files;
    FakeClipboard clipboard;
    FakeShell shell;
    FakeProgramFolder folder;
    FakeFontList fonts;
    FakePictureSize pictures;
    FakeClock clock;
    FakeBeep beep;
    FakeBusyCursor busy;
    FakeRandom random;
    Services services();
};

} // namespace pagewick::fakes
