/*
 * Underlines the misspelt words of the editor's visible lines, driven by two single-shot timers.
 * m_pageLanguage fires 500 ms after the last edit, re-resolves the dictionary language and then
 * checks. m_check fires with no delay after a scroll, a resize or a change of language, and only
 * checks. resolveLanguage picks m_language, speller() opens one Speller per language on first use,
 * and checkVisibleLines feeds it the prose words and fills the Spelling selection layer. The
 * viewport's event filter shows contextMenuAt's menu, whose actions replace, add or ignore a word,
 * and the SpellingWhileTyping option gates all of it.
 */
#include "app/spellingcommands.h"

#include "editor/editorview.h"
#include "editor/elementpathlabel.h"
#include "editor/editorwindow.h"
#include "editor/selectionlayers.h"
#include "editor/syntaxhighlighter.h"
#include "spelling/speller.h"
#include "workspace/workspace.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>

namespace pagewick {

namespace {

// The menu shows at most this many suggestions; mid(0, 6) trims the speller's list.
inline constexpr int kMostSuggestions = 6;
inline const QString kSpellingCaption = QStringLiteral("Spelling");

} // namespace

SpellingCommands::SpellingCommands(Services services, EditorWindow& editor, Workspace& workspace,
                                   EditorView& view, std::function<int(Option)> option,
                                   QObject* parent)
    : QObject(parent), m_services(services), m_editor(editor), m_workspace(workspace), m_view(view),
      m_option(std::move(option)), m_installed(installedDictionaries()),
      m_personalPath(Speller::defaultPersonalListPath())
{
    ExactTextEdit* edit = m_editor.editor;
    // A zero-delay single shot restarted by each trigger merges several triggers in the same
    // event-loop pass (a scroll and a resize, say) into one check.
    m_check.setSingleShot(true);
    m_check.setInterval(0);
    connect(&m_check, &QTimer::timeout, this, &SpellingCommands::checkVisibleLines);
    m_pageLanguage.setSingleShot(true);
    // Each textChanged restarts this timer, so the language and the lines are read only once
    // typing has paused for 500 ms.
    m_pageLanguage.setInterval(500);
    connect(&m_pageLanguage, &QTimer::timeout, this, [this] {
        resolveLanguage();
        // The syntax colours may have caught up meanwhile: the states of the lines are sure.
        checkVisibleLines();
    });

    // Typing is spelt after a pause, as the page's language is read again: a word is underlined
    // once it is written, and no key pays for the lines in view (the underlines already shown
    // move with the edits).
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        if (enabled())
            m_pageLanguage.start();
    });
    connect(edit, &ExactTextEdit::wholeTextReplaced, this, [this] {
        // The stored offsets refer to the replaced text, so they are dropped before wordAt could
        // match them.
        m_misspelt.clear();
        if (enabled())
            m_pageLanguage.start();
    });
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (enabled())
            m_check.start();
    });
    m_viewport = edit->viewport();
    m_viewport->installEventFilter(this);
    // m_language starts empty, so any dictionary found here differs from it and schedules the
    // first check.
    resolveLanguage();
}

SpellingCommands::~SpellingCommands() = default;

bool SpellingCommands::enabled() const
{
    // Any non-zero option value counts as on.
    return m_option(Option::SpellingWhileTyping) != 0;
}

void SpellingCommands::setLanguageMenu(QMenu* menu)
{
    m_languageActions = new QActionGroup(this);
    m_languageActions->setExclusive(true);
    const auto add = [this, menu](const QString& caption, const QString& language) {
        QAction* action = menu->addAction(caption);
        action->setCheckable(true);
        action->setData(language);
        // The Automatic entry carries an empty language, so it is the checked one while m_chosen
        // is empty.
        action->setChecked(language == m_chosen);
        m_languageActions->addAction(action);
        connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
    };
    add(QStringLiteral("&Automatic (the page's language, else the system's)"), QString());
    menu->addSeparator();
    for (const DictionaryFiles& d : std::as_const(m_installed))
        add(d.language, d.language);
    if (m_installed.isEmpty())
        menu->addAction(QStringLiteral("(no dictionary installed)"))->setEnabled(false);
}

void SpellingCommands::setPersonalListPath(const QString& path)
{
    m_personalPath = path;
    // The spellers are dropped so that each is reopened with the new personal list on its next
    // use.
    m_spellers.clear();
    m_check.start();
}

void SpellingCommands::optionSet(Option option, int value)
{
    if (option != Option::SpellingWhileTyping)
        return;
    if (value != 0) {
        resolveLanguage();
        checkVisibleLines();
    } else {
        // Turning the option off stops the pending work and removes the underlines.
        clear();
    }
}

void SpellingCommands::chooseLanguage(const QString& language)
{
    m_chosen = language;
    if (m_languageActions) {
        // The checks are set here too, so a call made outside the menu still shows the right
        // entry.
        for (QAction* action : m_languageActions->actions())
            action->setChecked(action->data().toString() == language);
    }
    resolveLanguage();
    checkVisibleLines();
}

void SpellingCommands::resolveLanguage()
{
    std::optional<DictionaryFiles> found;
    if (!m_chosen.isEmpty()) {
        found = dictionaryFor(m_chosen, m_installed);
    } else {
        // Only the first 64 KiB of the document (65536 characters) is searched for the page's
        // language.
        found = dictionaryFor(pageLanguage(m_editor.editor->exactMid(0, 64 * 1024)), m_installed);
        if (!found)
            found = dictionaryFor(QLocale::system().name(), m_installed);
        // Neither the page nor the system names a language a dictionary serves (the "C"
        // locale of a bare system): English when it is there, else the first one.
        if (!found)
            found = dictionaryFor(u"en", m_installed);
        if (!found && !m_installed.isEmpty())
            found = m_installed.front();
    }
    const QString language = found ? found->language : QString();
    // A check is scheduled only on a change; callers that always need one call checkVisibleLines
    // themselves.
    if (language != m_language) {
        m_language = language;
        m_check.start();
    }
}

Speller* SpellingCommands::speller()
{
    if (m_language.isEmpty())
        return nullptr;
    // operator[] makes an empty slot for a new language, and it is filled below only when the
    // dictionary files open.
    auto& slot = m_spellers[m_language];
    if (!slot) {
        const auto files = dictionaryFor(m_language, m_installed);
        if (!files)
            return nullptr;
        auto dictionary = HunspellDictionary::open(files->affixPath, files->wordsPath);
        if (!dictionary)
            return nullptr;
        slot = std::make_unique<Speller>(std::move(dictionary), m_personalPath);
        // Words ignored earlier carry over to a speller made later, e.g. after a switch of
        // language.
        for (const QString& word : std::as_const(m_ignored))
            slot->ignore(word);
    }
    return slot.get();
}

void SpellingCommands::clear()
{
    // Both timers are stopped so that no pending check draws the underlines again after they are
    // cleared.
    m_check.stop();
    m_pageLanguage.stop();
    m_misspelt.clear();
    m_view.layers().setLayer(SelectionLayers::Layer::Spelling, {});
}

void SpellingCommands::checkVisibleLines()
{
    // A direct call makes any pending timed check redundant.
    m_check.stop();
    Speller* spell = enabled() ? speller() : nullptr;
    if (!spell) {
        clear();
        return;
    }
    ExactTextEdit* edit = m_editor.editor;
    // The lines in view, and a few before them for the state they start in; the syntax
    // colours know the state of the first of those, so no line before them is read.
    const QTextBlock firstShown = edit->cursorForPosition(QPoint(0, 0)).block();
    const QTextBlock lastShown
        = edit->cursorForPosition(QPoint(0, edit->viewport()->height() - 1)).block();
    QTextBlock block = firstShown;
    qsizetype context = 0;
    // context counts the blocks actually taken before the first shown one, fewer than
    // kProseContextLines near the top of the document.
    while (context < kProseContextLines && block.previous().isValid()) {
        block = block.previous();
        ++context;
    }
    // Without a known state, the first line read is taken to start in plain text.
    const SyntaxState start = SyntaxHighlighter::startStateOf(block).value_or(SyntaxState::Text);
    // Offsets are mapped once, for the first line: inside a block the control's positions and
    // the document's offsets go one for one, and each line's ending says how far the next
    // line starts (a mapping per word or per line walks the table of endings each time).
    QStringList texts;
    QList<PageLine> lines;
    QList<int> positions; // each line's position in the control
    const BlockEndings& ends = edit->blockEndings();
    // The control's position is mapped to a document offset once, for the first block read.
    qsizetype offset = edit->toOffset(block.position());
    for (; block.isValid(); block = block.next()) {
        texts.append(block.text());
        lines.append({offset, texts.constLast()});
        positions.append(block.position());
        // The walk ends at the last shown block, or at the first block past it.
        if (block == lastShown || block.blockNumber() > lastShown.blockNumber())
            break;
        // E.g. a 3-character line whose ending is two characters long moves the next line's offset
        // on by 5.
        offset += texts.constLast().size() + lineEndText(ends.at(block.blockNumber())).size();
    }
    m_misspelt = spell->misspelt(proseWordsOfLines(lines, context, start));

    QList<QTextEdit::ExtraSelection> selections;
    selections.reserve(m_misspelt.size());
    qsizetype line = 0;
    for (const ProseWord& word : std::as_const(m_misspelt)) {
        // The words come in the order of the text.
        while (line + 1 < lines.size() && lines[line + 1].offset <= word.offset)
            ++line;
        const int at = positions[line] + int(word.offset - lines[line].offset);
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(edit->document());
        s.cursor.setPosition(at);
        s.cursor.setPosition(at + int(word.word.size()), QTextCursor::KeepAnchor);
        s.format.setUnderlineStyle(QTextCharFormat::DotLine);
        s.format.setUnderlineColor(QColor(200, 0, 200));
        selections.append(s);
    }
    m_view.layers().setLayer(SelectionLayers::Layer::Spelling, std::move(selections));
}

const ProseWord* SpellingCommands::wordAt(qsizetype offset) const
{
    // The end is inclusive, so a word at 10 of 4 characters matches offsets 10 to 14, the place
    // just after its last character included.
    for (const ProseWord& word : m_misspelt) {
        if (offset >= word.offset && offset <= word.offset + word.word.size())
            return &word;
    }
    return nullptr;
}

void SpellingCommands::replaceWord(const ProseWord& word, const QString& with)
{
    ExactTextEdit* edit = m_editor.editor;
    // The word must still stand where it was found.
    if (edit->exactMid(word.offset, word.word.size()) != word.word)
        return;
    edit->selectRange(int(word.offset), int(word.offset + word.word.size()));
    edit->setSelectedExactText(with);
    // The workspace is told the document changed before the lines are checked again.
    m_workspace.markChanged();
    checkVisibleLines();
}

QMenu* SpellingCommands::contextMenuAt(const QPoint& viewportPos)
{
    if (!enabled())
        return nullptr;
    ExactTextEdit* edit = m_editor.editor;
    const ProseWord* found
        = wordAt(edit->toOffset(edit->cursorForPosition(viewportPos).position()));
    Speller* spell = speller();
    if (!found || !spell)
        return nullptr;
    // Copied because the actions below capture it by value, while checkVisibleLines may rebuild
    // m_misspelt before one fires.
    const ProseWord word = *found;

    QMenu* menu = edit->createStandardContextMenu(viewportPos);
    // before is the first standard entry, or null on an empty menu, in which case insertAction
    // appends.
    QAction* before = menu->actions().value(0);
    const auto insert = [menu, before](QAction* action) { menu->insertAction(before, action); };
    const QStringList suggestions = spell->suggestions(word.word).mid(0, kMostSuggestions);
    for (const QString& suggestion : suggestions) {
        auto* action = new QAction(suggestion, menu);
        action->setObjectName(QStringLiteral("spellingSuggestion"));
        connect(action, &QAction::triggered, this,
                [this, word, suggestion] { replaceWord(word, suggestion); });
        insert(action);
    }
    if (suggestions.isEmpty()) {
        auto* none = new QAction(QStringLiteral("(no suggestions)"), menu);
        none->setEnabled(false);
        insert(none);
    }
    // The separator divides the suggestions from the Add and Ignore entries.
    menu->insertSeparator(before);
    auto* add = new QAction(QStringLiteral("Add to &dictionary"), menu);
    add->setObjectName(QStringLiteral("addToDictionary"));
    connect(add, &QAction::triggered, this, [this, word] {
        Speller* spell = speller();
        if (!spell)
            return;
        // An engaged result is the failure's message, shown and then nothing else is done.
        if (const auto failure = spell->addToPersonalList(word.word)) {
            m_services.messages->show(*failure, kSpellingCaption, MsgButtons::Ok,
                                      MsgIcon::Exclamation);
            return;
        }
        // The other languages' spellers read the list again when next used, so that none of
        // them writes it without this word.
        for (auto it = m_spellers.begin(); it != m_spellers.end();)
            it = it->first == m_language ? std::next(it) : m_spellers.erase(it);
        checkVisibleLines();
    });
    insert(add);
    auto* ignore = new QAction(QStringLiteral("&Ignore"), menu);
    ignore->setObjectName(QStringLiteral("ignoreWord"));
    connect(ignore, &QAction::triggered, this, [this, word] {
        // The word is kept in m_ignored so that spellers made later ignore it too.
        m_ignored.append(word.word);
        for (auto& [language, spell] : m_spellers)
            spell->ignore(word.word);
        checkVisibleLines();
    });
    insert(ignore);
    // The second separator is added only when standard entries follow the spelling ones.
    if (before)
        menu->insertSeparator(before);
    return menu;
}

bool SpellingCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pointer is compared, never dereferenced.
    if (watched == m_viewport) {
        if (event->type() == QEvent::Resize) {
            // A resize changes which lines are in view.
            m_check.start();
        } else if (event->type() == QEvent::ContextMenu) {
            const auto* e = static_cast<QContextMenuEvent*>(event);
            // With no misspelt word there, the event falls through and the control shows its usual
            // menu.
            if (QMenu* menu = contextMenuAt(e->pos())) {
                menu->exec(e->globalPos());
                // The menu is deleted once exec returns, since contextMenuAt leaves it to its
                // caller.
                delete menu;
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace pagewick
