#pragma once
// Spelling while the user types: the words people read on the lines in view, checked with
// Hunspell at every edit and scroll (never the rest of the page), the misspelt ones
// underlined in a layer of their own, and the edit control's context menu offering the
// dictionary's suggestions, "Add to dictionary" (the personal word list in the data folder)
// and "Ignore" (until the program ends). The dictionary is that of the page's lang, else of
// the locale, unless the user chooses one in Tools > Spelling language.

#include "platform/services.h"
#include "spelling/dictionary.h"
#include "spelling/prose.h"
#include "workspace/options.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

class QActionGroup;
class QMenu;
class QPoint;

namespace pagewick {

class EditorView;
class EditorWindow;
class Speller;
class Workspace;

class SpellingCommands : public QObject {
    Q_OBJECT
public:
    SpellingCommands(Services services, EditorWindow& editor, Workspace& workspace,
                     EditorView& view, std::function<int(Option)> option,
                     QObject* parent = nullptr);
    ~SpellingCommands() override;

    // Fills menu with the installed dictionaries and "Automatic", the one in use checked.
    void setLanguageMenu(QMenu* menu);
    // Where "Add to dictionary" keeps its words (the data folder's unless told otherwise).
    void setPersonalListPath(const QString& path);
    void optionSet(Option option, int value);

    // A language as a page names it ("de", "en-GB"), or empty for the page's own or the
    // locale's.
    void chooseLanguage(const QString& language);
    // The dictionary in use ("en_US"), or empty when none serves.
    QString languageInUse() const { return m_language; }

    // Checks the lines in view now (it is otherwise done once an edit or a scroll is over).
    void checkVisibleLines();
    // The misspelt words of the lines in view, by offset in the document.
    const QList<ProseWord>& misspelt() const { return m_misspelt; }

    // The edit control's context menu at a place of its viewport, with the spelling entries
    // first when a misspelt word stands there; null when none does. The caller owns it.
    QMenu* contextMenuAt(const QPoint& viewportPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool enabled() const;
    Speller* speller();
    void resolveLanguage();
    void clear();
    const ProseWord* wordAt(qsizetype offset) const;
    void replaceWord(const ProseWord& word, const QString& with);

    Services m_services;
    EditorWindow& m_editor;
    Workspace& m_workspace;
    EditorView& m_view;
    std::function<int(Option)> m_option;
    QList<DictionaryFiles> m_installed;
    QString m_chosen;   // what the user chose, empty for automatic
    QString m_language; // the dictionary in use
    QString m_personalPath;
    std::map<QString, std::unique_ptr<Speller>> m_spellers; // by dictionary language
    QStringList m_ignored;
    QList<ProseWord> m_misspelt;
    QTimer m_check;        // the lines in view, once the edit or scroll is over
    QTimer m_pageLanguage; // the page's lang, after a pause in typing
    QActionGroup* m_languageActions = nullptr;
    QObject* m_viewport; // compared only: events still come while the control is going
};

} // namespace pagewick
