/*
 * Builds a panel with a file-name label, previous, next and close tool buttons and an
 * ExactTextEdit, and lays them out again from twip sizes at every resize. The text calls pass
 * straight to the editor and the file name to Label1. A hidden QPlainTextEdit holds the new-page
 * template.
 */
#include "vizualizare.h"

#include "platform/qt/windowgeometry.h"
#include "workspace/newpage.h"

#include <QLabel>
#include <QToolButton>

namespace pagewick {

namespace {

// Each button gets name as its object name, an icon from the resource path and auto-raise, which
// leaves it flat until the pointer is over it.
QToolButton* MakeButton(QWidget* parent, const char* name, const QString& tooltip,
                        const QString& icon)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tooltip);
    b->setIcon(QIcon(icon));
    b->setAutoRaise(true);
    return b;
}

} // namespace

vizualizare::vizualizare(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("vizualizare"));

    Label1 = new QLabel(QStringLiteral("noname1.htm"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setToolTip(QStringLiteral("File name and path"));
    Label1->setFrameShape(QFrame::Box);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral(
        "QLabel { background-color: rgb(64,64,64); color: white; border: 1px solid black;"
        " padding-left: 3px; }"));
    // Plain text, so a file name holding '<' or '&' shows as typed rather than as markup.
    Label1->setTextFormat(Qt::PlainText);

    Command2 = MakeButton(this, "Command2", QStringLiteral("Previous file"),
                          QStringLiteral(":/icons/previous.svg"));
    Command3 = MakeButton(this, "Command3", QStringLiteral("Next file"),
                          QStringLiteral(":/icons/next.svg"));
    Command1 = MakeButton(this, "Command1", QStringLiteral("Close file"),
                          QStringLiteral(":/icons/close.svg"));

    editor = new ExactTextEdit(this);
    editor->setObjectName(QStringLiteral("editor"));

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setPlainText(NewPageTemplate());
    Text1->hide();

    LayOut();
}

QString vizualizare::wholeText() const { return editor->wholeText(); }

void vizualizare::setWholeText(const QString& text) { editor->setWholeText(text); }

void vizualizare::setFileLabel(const QString& name) { Label1->setText(name); }

void vizualizare::InsertSnippet(const QString& text, const QColor& color)
{
    // The colour applies only to this insertion; it goes back to black after it.
    editor->setSelectionColor(color);
    editor->setSelectedExactText(text);
    editor->setSelectionColor(Qt::black);
}

void vizualizare::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    LayOut();
}

void vizualizare::LayOut()
{
    const auto px = [this](int twips) { return TwipsToPixels(twips, this); };
    const int prevW = px(615), nextW = px(615), closeW = px(735), buttonH = px(375);
    const int top = px(50);
    // Example at 96 dpi: px(615)=41, px(735)=49, px(250)=17, so a panel 800 wide gives the label
    // 652; Command2 starts at 659, Command3 at 703, Command1 at 747. The clamp keeps the width at
    // zero when the panel is narrower than the buttons.
    const int labelW = std::max(width() - (nextW + closeW + prevW + px(250)), 0);
    Label1->setGeometry(px(50), top, labelW, buttonH);
    Command2->setGeometry(labelW + px(100), top, prevW, buttonH);
    Command3->setGeometry(Command2->x() + prevW + px(50), top, nextW, buttonH);
    Command1->setGeometry(Command3->x() + nextW + px(50), top, closeW, buttonH);
    const int editorTop = buttonH + px(100);
    editor->setGeometry(0, editorTop, width(), std::max(height() - editorTop, 0));
}

} // namespace pagewick
