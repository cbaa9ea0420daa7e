#pragma once
// "My comments.": a comment typed over several lines, inserted as <!-- … --> at the caret.

#include "markup/ui/markupdialog.h"

class QPlainTextEdit;

namespace pagewick {

struct Services;

class CommentDialog : public MarkupDialog {
    Q_OBJECT
public:
    CommentDialog(Services& services, MarkupTarget& target, QWidget* parent = nullptr);

private:
    QString markup() const override;

    QPlainTextEdit* m_commentEdit = nullptr;
};

} // namespace pagewick
