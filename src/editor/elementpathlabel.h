#pragma once
// The element path of the caret ("html › body › div.note › p") for the status bar, each
// element a link that selects it. It is worked out a moment after the caret stops, from the
// text around the caret only, so typing never waits for it.

#include "assist/tagnavigation.h"

#include <QLabel>

class QTimer;

namespace pagewick {

class ExactTextEdit;
class TextReader;

class ElementPathLabel : public QLabel {
    Q_OBJECT
public:
    ElementPathLabel(ExactTextEdit* edit, const TextReader& reader);

    // How long after the caret's last move the path is worked out.
    static constexpr int kPauseMs = 150;

    void setShown(bool shown);
    // Works the path out now, as the pause does.
    void refresh();
    const ElementPath& path() const { return m_path; }
    // Selects the element at index of the path, as a click on it does.
    void selectElement(int index);

private:
    ExactTextEdit* m_edit;
    const TextReader& m_reader;
    QTimer* m_pause;
    ElementPath m_path;
    bool m_shown = true;
};

} // namespace pagewick
