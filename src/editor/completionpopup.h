#pragma once
// The completion list beside the caret: each entry's name and a line on what it is. It never
// takes the focus: the editor keeps the keys and moves the list's selection through
// moveSelection(), so typing goes on into the document while the list narrows.

#include "assist/completion.h"

#include <QFrame>
#include <QList>

class QLabel;
class QTreeView;

namespace pagewick {

class CompletionModel;

class CompletionPopup : public QFrame {
    Q_OBJECT
public:
    explicit CompletionPopup(QWidget* parent = nullptr);
    ~CompletionPopup() override;

    // Shows entries with the first selected, its top-left corner at the caret's lower left
    // (caret is the caret's rectangle in global coordinates), or above the caret when the
    // screen has no room below. A note ("Reading the folder...") stands in place of an empty
    // list.
    void showEntries(const QList<CompletionEntry>& entries, const QRect& caret,
                     const QString& note = QString());
    const QList<CompletionEntry>& entries() const;
    // The entry selected, or nullptr when the list is empty.
    const CompletionEntry* selected() const;
    int selectedRow() const;
    // Up and Down by one, Page Up and Page Down by a page; no further than either end.
    void moveSelection(int key);

    QTreeView* view() const { return m_view; }

signals:
    // An entry was double-clicked.
    void entryChosen();

private:
    CompletionModel* m_model = nullptr;
    QTreeView* m_view = nullptr;
    QLabel* m_note = nullptr;
};

} // namespace pagewick
