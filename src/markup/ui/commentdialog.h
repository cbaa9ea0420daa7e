#pragma once
// "My comments.": a comment typed over several lines, inserted as <!-- … --> at the caret.

#include "markup/ui/markupdialog.h"

class QPlainTextEdit;

namespace pagewick {

class CommentDialog : public MarkupDialog {
    Q_OBJECT
public:
    explicit CommentDialog(MarkupTarget& target, QWidget* parent = nullptr);

private:
    std::optional<QString> markup() override;

    QPlainTextEdit* m_commentEdit = nullptr;
};

} // namespace pagewick
