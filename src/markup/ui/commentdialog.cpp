/*
 * Builds the comment dialog, a bold blue note over a plain-text box, and on Ready passes the box's
 * text to buildComment with every line break turned into CR LF.
 */
#include "markup/ui/commentdialog.h"

#include "markup/basictags.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

namespace {
// The colour the inserted comment is shown in, passed on to MarkupDialog.
const QColor kCommentColour(190, 2, 202);
} // namespace

CommentDialog::CommentDialog(MarkupTarget& target, QWidget* parent)
    : MarkupDialog(QStringLiteral("commentDialog"), QStringLiteral("My comments."), target,
                   kCommentColour, parent)
{
    auto* noteFrame = named<QFrame>("noteFrame");
    noteFrame->setFrameShape(QFrame::StyledPanel);
    auto* note = named<QLabel>(
        "noteLabel",
        QStringLiteral("You can use comments to separate parts of your source code, they are not "
                       "displayed on the web page at Visit Time , their use is for inside "
                       "information only."));
    note->setWordWrap(true);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    paintBlueText(note);
    // A wrapped label asks for a height at its width: give it a width that reads well.
    note->setFixedWidth(note->fontMetrics().averageCharWidth() * 56);
    (new QVBoxLayout(noteFrame))->addWidget(note);

    m_commentEdit = named<QPlainTextEdit>("commentEdit");
    m_commentEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons instead of typing a tab character into the comment.
    m_commentEdit->setTabChangesFocus(true);
    m_commentEdit->setAccessibleName(QStringLiteral("Comment"));
    // A fixed height of eight text lines, which scrolls once the comment grows longer.
    m_commentEdit->setFixedHeight(m_commentEdit->fontMetrics().lineSpacing() * 8);

    // Enter types a line break into the comment: Ready is not the default button.
    const ReadyCancelRow buttons = readyCancelRow(false);
    buttons.ready->setToolTip(QStringLiteral("Ready"));
    buttons.cancel->setToolTip(QStringLiteral("Cancel"));

    auto* root = new QVBoxLayout(this);
    root->addWidget(noteFrame);
    root->addWidget(m_commentEdit);
    root->addLayout(buttons.layout);
    holdNaturalSize();
    // Focus is set last, once every control is in the layout, so typing starts in the comment.
    m_commentEdit->setFocus();
}

std::optional<QString> CommentDialog::markup()
{
    // The braces build buildComment's argument from this one text, with each typed line break
    // already CR LF.
    return buildComment({multiLineText(m_commentEdit)});
}

} // namespace pagewick
