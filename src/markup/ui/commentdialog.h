#pragma once
// "My comments.": a comment typed over several lines, inserted as <!-- … --> at the caret.

#include "markup/ui/dialogparts.h"

class QPlainTextEdit;

namespace pagewick {

class MarkupTarget;
struct Services;

class CommentDialog : public FixedDialog {
    Q_OBJECT
public:
    CommentDialog(Services& services, MarkupTarget& target, QWidget* parent = nullptr);

private:
    void ready();

    MarkupTarget& m_target;
    QPlainTextEdit* m_commentEdit = nullptr;
};

} // namespace pagewick
