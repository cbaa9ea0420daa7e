#pragma once
// The tag reference list: a small borderless popup of the 64 tag templates that the space
// bar opens in the editor. Enter or a double-click inserts the selected entry at the caret in
// the tag colour and closes it; Space or the right mouse button closes it without inserting.

#include <QDialog>

class QListWidget;

namespace pagewick {

class MarkupTarget;

class TagListPopup : public QDialog {
    Q_OBJECT
public:
    TagListPopup(MarkupTarget& target, QWidget* parent = nullptr);

    // Places the popup's top-left corner at half the outer width and half the outer height of
    // window, counted from the top-left corner of window's screen: where the window or the
    // caret stand plays no part.
    void placeFor(const QWidget* window);

    QListWidget* list() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertSelected();

    MarkupTarget& m_target;
    QListWidget* m_list = nullptr;
};

} // namespace pagewick
