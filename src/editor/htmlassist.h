#pragma once
// Writing HTML at the caret of the edit control: the completion list (Ctrl+Space, and by
// itself after "<", "</", "&" and '="' when that option is on), end tags written after "</"
// and after a start tag's ">", the end tag renamed with its start tag, and a selection
// wrapped in an element. It watches the control's keys from outside (an event filter) and
// writes through the control's exact-text operations, in the key's own edit, so that the
// key's release records the key and what it wrote as one Undo step. The logic is the assist
// library's; this only reads the text around the caret and shows the list.

#include "assist/completion.h"
#include "assist/pathcompletion.h"
#include "workspace/options.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>

class QKeyEvent;

namespace pagewick {

class CompletionPopup;
class ExactTextEdit;

class HtmlAssist : public QObject {
    Q_OBJECT
public:
    // option reads an option's value now (each key asks again, so a change in the
    // preferences counts at once); documentFolder is the folder of the page shown, empty for
    // a page not yet saved under a name of its own (addresses are then not completed).
    HtmlAssist(ExactTextEdit& edit, std::function<int(Option)> option,
               std::function<QString()> documentFolder, QObject* parent = nullptr);
    ~HtmlAssist() override;

    // Opens the list for the caret's place; where nothing can be completed, a note says so.
    void complete();
    void closeList();
    bool listShown() const;
    CompletionPopup* popup() const;
    // The kind of list shown (or being read, for addresses).
    CompletionKind listKind() const { return m_kind; }

    // Wraps the selection (or the caret's empty place) in the element the prompt names,
    // attributes allowed, and selects what was selected inside it. An empty answer; or, when
    // the prompt names no element that can wrap, why, and nothing changes.
    QString wrapSelection(const QString& prompt);

    // Folders of this many entries or more are cut to it, the nearest names first.
    static constexpr int kPathLimit = 1000;

signals:
    // The list was shown or filled (for addresses: once the folder was read).
    void listShownNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool on(Option option) const { return m_option && m_option(option) != 0; }
    bool keyPress(QKeyEvent* key);
    // The control handles the key now, inside this filter, so its result can be looked at.
    void passOn(QKeyEvent* key);
    void afterTyped(const QString& typed);
    bool renamePairFor(QKeyEvent* key);
    void open(bool byItself);
    void refresh();
    void takeSelected();
    void show(const QList<CompletionEntry>& entries, const QString& note = QString());
    void listFolder(const QString& folder, const QString& typed);
    void onFolderListed();
    QList<CompletionEntry> pathEntriesFor(const QString& typed) const;
    void write(qsizetype from, qsizetype length, const QString& text);

    ExactTextEdit& m_edit;
    std::function<int(Option)> m_option;
    std::function<QString()> m_documentFolder;
    QPointer<CompletionPopup> m_popup; // the control's child: gone with it
    bool m_editing = false;            // our own edit or the key passed on is under way

    CompletionKind m_kind = CompletionKind::None;
    qsizetype m_replaceFrom = -1; // where the word being completed begins

    // Addresses: the folder listed on a worker thread, for the address typed so far.
    QFutureWatcher<PathListing> m_listing;
    std::shared_ptr<std::atomic_bool> m_cancel;
    QString m_listedFolderPart; // the address up to its last "/", as typed
    QString m_listedName;       // the rest, as it was when the folder was read
    PathListing m_folder;
    bool m_folderRead = false;
    bool m_listingByItself = false;
};

} // namespace pagewick
