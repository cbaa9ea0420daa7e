/*
 * Watches the edit control's key presses through an event filter, lets the control type a key
 * itself inside the filter (passOn), then looks at the text around the caret to write end tags,
 * rename a tag's partner, or open, narrow or close the completion list. Every change goes through
 * write(), a selected range replaced by exact text while m_editing is set, so the caret handler
 * connected in the constructor leaves the list alone during our own edits. Addresses are completed
 * from a folder read on the thread pool; each reading gets a fresh shared cancel flag, and
 * starting another reading or closeList sets the old one. The list's state (m_kind, m_replaceFrom,
 * the folder listed) lasts from key to key, and closeList resets all of it.
 */
#include "editor/htmlassist.h"

#include "assist/closingtags.h"
#include "editor/completionpopup.h"
#include "editor/exacttextedit.h"
#include "editor/exacttextreader.h"

#include <QKeyEvent>
#include <QPromise>
#include <QThreadPool>

namespace pagewick {

namespace {

// ASCII letters, digits and "-", "_", ":", "."; any other character, non-ASCII ones included, ends
// a name.
bool isNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
        || u == u'-' || u == u'_' || u == u':' || u == u'.';
}

// Whether pos may lie in a tag's name: a run of name characters back to "<" or "</". A quick
// look before asking for the tag's partner, which may read far.
bool mayBeInTagName(const TextReader& reader, qsizetype pos)
{
    // At most this many characters are read back: a run of name characters that fills them all
    // leaves i at 0, and the answer is false.
    constexpr qsizetype kLongestName = 64;
    QString scratch;
    const qsizetype from = std::max<qsizetype>(pos - kLongestName, 0);
    const QStringView before = reader.read(from, pos - from, scratch);
    // Back over the name, then one optional "/", then a "<" must stand there: with "<di" before
    // pos the run stops at index 1 and before[0] is "<", true; with "a di" it is false.
    qsizetype i = before.size();
    while (i > 0 && isNameCharacter(before[i - 1]))
        --i;
    if (i > 0 && before[i - 1] == u'/')
        --i;
    return i > 0 && before[i - 1] == u'<';
}

QString folderPart(const QString& typed)
{
    // Up to and including the last "/": "img/icons/a" gives "img/icons/"; with no "/" lastIndexOf
    // gives -1 and the part is empty.
    return typed.left(typed.lastIndexOf(u'/') + 1);
}

} // namespace

HtmlAssist::HtmlAssist(ExactTextEdit& edit, std::function<int(Option)> option,
                       std::function<QString()> documentFolder, QObject* parent)
    : QObject(parent), m_edit(edit), m_option(std::move(option)),
      m_documentFolder(std::move(documentFolder))
{
    setObjectName(QStringLiteral("htmlAssist"));
    m_popup = new CompletionPopup(&edit);
    m_popup->hide();
    // An entry chosen in the popup itself is taken only while the control can be edited.
    connect(m_popup, &CompletionPopup::entryChosen, this, [this] {
        if (!m_edit.isReadOnly())
            takeSelected();
    });
    connect(&m_listing, &QFutureWatcherBase::finished, this, &HtmlAssist::onFolderListed);
    // The viewport gets the mouse presses and the wheel, the control the keys and the focus; both
    // are watched so that any of them can close the list.
    m_edit.installEventFilter(this);
    m_edit.viewport()->installEventFilter(this);
    // Anything else that moves the caret (a click, a command, another document shown) ends
    // the completion.
    connect(&m_edit, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        // Our own writes and the key passed on move the caret too; m_editing keeps them from
        // closing the list.
        if (!m_editing)
            closeList();
    });
}

HtmlAssist::~HtmlAssist()
{
    // The worker may still be reading; it holds its own reference to the flag, so the flag
    // outlives this object.
    if (m_cancel)
        m_cancel->store(true);
}

CompletionPopup* HtmlAssist::popup() const
{
    return m_popup;
}

bool HtmlAssist::listShown() const
{
    return m_popup && m_popup->isVisible();
}

void HtmlAssist::closeList()
{
    if (m_popup)
        m_popup->hide();
    m_kind = CompletionKind::None;
    m_replaceFrom = -1;
    // A reading under way is told to stop, and m_folderRead false makes the next refresh read the
    // folder again.
    if (m_cancel)
        m_cancel->store(true);
    m_folderRead = false;
}

bool HtmlAssist::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Only presses on the control itself go to keyPress, whose true swallows the key.
        if (watched == &m_edit && !m_editing)
            return keyPress(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
        // The event still goes on to the control; the list merely closes.
        closeList();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void HtmlAssist::passOn(QKeyEvent* key)
{
    m_editing = true;
    // QObject::event() is the control's own handling, without this filter again.
    static_cast<QObject&>(m_edit).event(key);
    m_editing = false;
}

bool HtmlAssist::keyPress(QKeyEvent* key)
{
    if (m_edit.isReadOnly())
        return false;
    const Qt::KeyboardModifiers mods = key->modifiers();
    // Shift counts as plain, so capitals type; Ctrl, Alt or Meta make the key a command.
    const bool plain = !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (listShown()) {
        const bool hasEntries = !m_popup->entries().isEmpty();
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // With only a note shown the arrows are not taken; they fall through to the branch
            // below, which closes the list and lets the caret move.
            if (plain && hasEntries) {
                m_popup->moveSelection(key->key());
                return true;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            // Shift+Enter and Shift+Tab go to the control, and the list closes below.
            if (plain && !(mods & Qt::ShiftModifier) && m_popup->selected()) {
                takeSelected();
                return true;
            }
            break;
        case Qt::Key_Escape:
            closeList();
            return true;
        default:
            break;
        }
    }
    // Space is the tag list's, and ends any completion: the key goes on as it always has.
    if (key->key() == Qt::Key_Space) {
        closeList();
        return false;
    }
    const QString typed = key->text();
    const bool typing = plain && !typed.isEmpty() && typed.at(0).isPrint();
    const bool erasing = plain && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete);
    if (!typing && !erasing) {
        // Arrows, Home, End, Enter and the rest move or break the word being completed.
        if (key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control
            && key->key() != Qt::Key_Alt && key->key() != Qt::Key_Meta)
            closeList();
        return false;
    }
    // renamePairFor makes the key's edit itself, in both names, so the key is not passed on.
    if (on(Option::RenameTagPair) && renamePairFor(key)) {
        if (listShown())
            refresh();
        return true;
    }
    passOn(key);
    if (typing)
        afterTyped(typed);
    else if (listShown())
        refresh();
    // The control has already handled the key in passOn; true keeps it from being delivered a
    // second time.
    return true;
}

void HtmlAssist::write(qsizetype from, qsizetype length, const QString& text)
{
    m_editing = true;
    m_edit.selectRange(int(from), int(from + length));
    m_edit.setSelectedExactText(text);
    m_editing = false;
}

// The user's edit of a tag's name, made in its partner's name too: one key, one Undo step.
bool HtmlAssist::renamePairFor(QKeyEvent* key)
{
    // What the key would do to the text: the selection replaced by the typed text; Backspace or
    // Delete with a selection erase it, without one the character before or after the caret. Caret
    // at 10 with Backspace: {9, 1, ""}.
    const qsizetype start = m_edit.selectionStartOffset();
    const qsizetype end = m_edit.selectionEndOffset();
    TextEdit edit{start, end - start, QString()};
    if (key->key() == Qt::Key_Backspace && start == end)
        edit = {start - 1, 1, QString()};
    else if (key->key() == Qt::Key_Delete && start == end)
        edit = {start, 1, QString()};
    else if (key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete)
        edit.text = key->text();
    // Backspace at 0 or Delete at the end: no rename, and keyPress passes the key on.
    if (edit.from < 0 || edit.from + edit.length > m_edit.exactLength())
        return false;
    const ExactTextReader reader(m_edit.textDocument());
    if (!mayBeInTagName(reader, edit.from + edit.length))
        return false;
    const std::optional<TagNamePair> pair = tagNamePairAt(reader, edit.from + edit.length);
    if (!pair)
        return false;
    const std::optional<PairRename> rename = renamePair(*pair, edit);
    if (!rename)
        return false;
    // From the last edit back: an edit further on does not move the offsets of those before it.
    for (auto it = rename->edits.crbegin(); it != rename->edits.crend(); ++it)
        write(it->from, it->length, it->text);
    m_editing = true;
    // Where in the name the edit began, kept in the renamed name: typing "x" at 4 in "<div" gives
    // an edit at 4, name from 1, so with after.name.from still 1 the caret goes to 1 + 3 + 1 = 5.
    m_edit.setCaretPosition(
        int(rename->after.name.from + (edit.from - pair->name.from) + edit.text.size()));
    m_edit.ensureCursorVisible();
    m_editing = false;
    return true;
}

void HtmlAssist::afterTyped(const QString& typed)
{
    const ExactTextReader reader(m_edit.textDocument());
    const qsizetype caret = m_edit.caretPosition();
    if (typed == QLatin1String("/") && on(Option::EndTagAfterSlash)) {
        const QString rest = endTagAfterSlash(reader, caret);
        if (!rest.isEmpty()) {
            closeList();
            write(caret, 0, rest);
            m_editing = true;
            // A ">" that stood there already ends the tag: the caret goes past it.
            if (!rest.endsWith(u'>'))
                m_edit.setCaretPosition(int(caret + rest.size() + 1));
            m_editing = false;
            return;
        }
    }
    if (typed == QLatin1String(">") && on(Option::EndTagAfterStartTag)) {
        // A ">" always ends any completion; with an end tag written the caret goes back between
        // the two tags, as in "<p>" then "</p>".
        closeList();
        const QString endTag = endTagAfterStartTag(reader, caret);
        if (!endTag.isEmpty()) {
            write(caret, 0, endTag);
            m_editing = true;
            m_edit.setCaretPosition(int(caret));
            m_editing = false;
        }
        return;
    }
    // An open list narrows first; only when that closed it may a new one open by itself.
    if (listShown()) {
        refresh();
        if (listShown())
            return;
    }
    if (!on(Option::CompletionOpensItself))
        return;
    QString scratch;
    // The two characters before the caret, the typed one last: "</" for an end tag, or "=" then a
    // quote for an attribute's value.
    const qsizetype from = std::max<qsizetype>(caret - 2, 0);
    const QStringView before = reader.read(from, caret - from, scratch);
    const bool opens = typed == QLatin1String("<") || typed == QLatin1String("&")
        || (typed == QLatin1String("/") && before == u"</")
        || ((typed == QLatin1String("\"") || typed == QLatin1String("'")) && before.size() == 2
            && before[0] == u'=');
    if (opens)
        open(true);
}

void HtmlAssist::complete()
{
    if (m_edit.isReadOnly())
        return;
    // Asked for, the list starts afresh; open(false) shows a note where nothing can be completed.
    closeList();
    open(false);
}

void HtmlAssist::open(bool byItself)
{
    const ExactTextReader reader(m_edit.textDocument());
    const CompletionContext context = completionAt(reader, m_edit.caretPosition());
    if (context.kind == CompletionKind::Path) {
        const QString folder = m_documentFolder ? m_documentFolder() : QString();
        if (folder.isEmpty()) {
            if (!byItself)
                show({},
                     QStringLiteral("Save the page first: addresses are completed from "
                                    "its folder."));
            return;
        }
        // m_kind is set before the folder is read, so refresh and onFolderListed know a reading is
        // due.
        m_kind = context.kind;
        m_replaceFrom = context.replace.from;
        m_listingByItself = byItself;
        listFolder(folder, context.prefix);
        if (!byItself)
            show({}, QStringLiteral("Reading the folder…"));
        return;
    }
    if (context.kind == CompletionKind::None || context.entries.isEmpty()) {
        if (!byItself)
            show({}, QStringLiteral("Nothing to complete here."));
        return;
    }
    m_kind = context.kind;
    m_replaceFrom = context.replace.from;
    show(context.entries);
}

// After a key typed or erased while the list is shown: the list narrows, or closes when the
// word it completes has ended.
void HtmlAssist::refresh()
{
    const ExactTextReader reader(m_edit.textDocument());
    const CompletionContext context = completionAt(reader, m_edit.caretPosition());
    // The word changed kind, or no list stands: nothing to narrow.
    if (context.kind != m_kind || m_kind == CompletionKind::None) {
        closeList();
        return;
    }
    if (context.kind == CompletionKind::Path) {
        m_replaceFrom = context.replace.from;
        const QString folderNow = folderPart(context.prefix);
        const QString name = context.prefix.mid(folderNow.size());
        // A name that only grows from the one read is filtered here ("img/ic" read, "img/ico"
        // typed); a changed folder part, a listing cut at the limit, a name no longer begun by the
        // one read, or a change in a leading "." read again.
        const bool readAgain = folderNow != m_listedFolderPart || !m_folderRead
            || m_folder.truncated || !name.startsWith(m_listedName, Qt::CaseInsensitive)
            || name.startsWith(u'.') != m_listedName.startsWith(u'.');
        if (readAgain) {
            // The old list stays shown meanwhile; onFolderListed fills it again.
            listFolder(m_documentFolder ? m_documentFolder() : QString(), context.prefix);
            return;
        }
        const QList<CompletionEntry> entries = pathEntriesFor(context.prefix);
        if (entries.isEmpty())
            closeList();
        else
            show(entries);
        return;
    }
    // A word that begins elsewhere is another word.
    if (context.replace.from != m_replaceFrom || context.entries.isEmpty()) {
        closeList();
        return;
    }
    show(context.entries);
}

void HtmlAssist::takeSelected()
{
    const CompletionEntry* selected = m_popup->selected();
    if (!selected)
        return;
    // Copied before closeList hides the popup.
    const CompletionEntry entry = *selected;
    const ExactTextReader reader(m_edit.textDocument());
    const CompletionContext context = completionAt(reader, m_edit.caretPosition());
    closeList();
    if (context.kind == CompletionKind::None)
        return;
    write(context.replace.from, context.replace.length(), entry.insert);
    // caretInInsert below 0 means the end of the insert: replace.from 20 with an 8-character
    // insert puts the caret at 28, or at 27 with caretInInsert 7.
    const qsizetype caret = context.replace.from
        + (entry.caretInInsert >= 0 ? entry.caretInInsert : entry.insert.size());
    m_editing = true;
    m_edit.setCaretPosition(int(caret));
    m_edit.ensureCursorVisible();
    m_editing = false;
    // A folder goes on with its own files, an attribute with its values.
    const bool goesOn = (context.kind == CompletionKind::Path && entry.insert.endsWith(u'/'))
        || (context.kind == CompletionKind::AttributeName && entry.caretInInsert >= 0);
    if (goesOn)
        open(true);
}

void HtmlAssist::show(const QList<CompletionEntry>& entries, const QString& note)
{
    const QRect caret = m_edit.cursorRect();
    // cursorRect is in viewport coordinates; the popup wants the screen's.
    const QRect global(m_edit.viewport()->mapToGlobal(caret.topLeft()), caret.size());
    m_popup->showEntries(entries, global, note);
    emit listShownNow();
}

QList<CompletionEntry> HtmlAssist::pathEntriesFor(const QString& typed) const
{
    // Only the name after the last "/" narrows the entries of the folder read.
    return filterEntries(m_folder.entries, QStringView(typed).mid(folderPart(typed).size()));
}

// The folder is read on a worker thread: one of tens of thousands of files takes a while, and
// the window goes on answering meanwhile. A newer reading makes the older one stop.
void HtmlAssist::listFolder(const QString& folder, const QString& typed)
{
    if (m_cancel)
        m_cancel->store(true);
    // The worker captures the promise, folder, typed and its flag by value, so it never touches
    // this object.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    m_listedFolderPart = folderPart(typed);
    m_listedName = typed.mid(m_listedFolderPart.size());
    m_folderRead = false;
    auto promise = std::make_shared<QPromise<PathListing>>();
    m_listing.setFuture(promise->future());
    // The watcher watches the new future before the work starts; m_folderRead stays false until
    // the result arrives.
    promise->start();
    QThreadPool::globalInstance()->start([promise, folder, typed, cancel = m_cancel] {
        promise->addResult(listPathEntries(folder, typed, kPathLimit, cancel.get()));
        promise->finish();
    });
}

void HtmlAssist::onFolderListed()
{
    // The list closed or turned to another kind, no result came, or this reading was told to stop:
    // the result is dropped.
    if (m_kind != CompletionKind::Path || m_listing.future().resultCount() == 0
        || (m_cancel && m_cancel->load()))
        return;
    m_folder = m_listing.result();
    m_folderRead = true;
    // The user may have typed on while the folder was read.
    const ExactTextReader reader(m_edit.textDocument());
    const CompletionContext context = completionAt(reader, m_edit.caretPosition());
    if (context.kind != CompletionKind::Path) {
        closeList();
        return;
    }
    const QList<CompletionEntry> entries = pathEntriesFor(context.prefix);
    if (entries.isEmpty()) {
        // Opened by itself, an empty folder match closes quietly; asked for, a note says why.
        if (m_listingByItself)
            closeList();
        else
            show({}, QStringLiteral("No file or folder here begins so."));
        return;
    }
    show(entries,
         m_folder.truncated
             ? QStringLiteral("The first %1 names; type more to narrow the list.").arg(kPathLimit)
             : QString());
}

QString HtmlAssist::wrapSelection(const QString& prompt)
{
    const TextRange selection{m_edit.selectionStartOffset(), m_edit.selectionEndOffset()};
    const Wrapping wrapping = wrapInElement(prompt, selection);
    // Nothing is written when the prompt names no element that can wrap.
    if (!wrapping.error.isEmpty())
        return wrapping.error;
    closeList();
    for (auto it = wrapping.edits.crbegin(); it != wrapping.edits.crend(); ++it)
        write(it->from, it->length, it->text);
    // The content, moved by the tags written, is what stays selected.
    m_edit.selectRange(int(wrapping.content.from), int(wrapping.content.to));
    return {};
}

} // namespace pagewick
