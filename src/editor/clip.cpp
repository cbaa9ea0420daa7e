/*
 * A fixed-size dialog over a clipboard bank, whose buttons step back and forth through the bank's
 * entries, paste what the box holds through a callback, or empty both the bank and the system
 * clipboard. Each opening, at construction and at every non-spontaneous show, sets the title from
 * the bank and puts its entry 0 in the box without moving the bank's position. Bank and clipboard
 * are held by reference, so both must outlive the dialog.
 */
#include "clip.h"

#include "platform/qt/windowgeometry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pagewick {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip)
{
    // Parented to the dialog, which deletes it.
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    // Enter belongs to the text box; a button answers only when it has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

clip::clip(ClipboardBank& bank, Clipboard& systemClipboard,
           std::function<void(const QString&)> pasteIntoEditor, QWidget* parent)
    : QDialog(parent), m_bank(bank), m_clipboard(systemClipboard),
      m_paste(std::move(pasteIntoEditor))
{
    setObjectName(QStringLiteral("clip"));
    // A fixed-size box with a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(TwipsToPixels(6240, this), TwipsToPixels(2535, this));

    Command3 = MakeButton(this, "Command3", QStringLiteral("&Clear All"),
                          QStringLiteral("Clear clipboard"));
    Command4 = MakeButton(this, "Command4", QStringLiteral("&Paste"), QStringLiteral("Paste"));
    Command1 = MakeButton(this, "Command1", QStringLiteral("&<<"), QStringLiteral("Previous clip"));
    Command2 = MakeButton(this, "Command2", QStringLiteral("&>>"), QStringLiteral("Next clip"));
    Command5 = MakeButton(this, "Command5", QStringLiteral("E&xit"), QStringLiteral("Exit"));

    // Owned by the dialog, like the buttons.
    Text1 = new ExactTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (QPushButton* b : {Command3, Command4, Command1, Command2, Command5})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    // Stretch 1 gives the text box all the height the button row leaves.
    layout->addWidget(Text1, 1);

    connect(Command3, &QPushButton::clicked, this, &clip::ClearAll);
    connect(Command4, &QPushButton::clicked, this, &clip::Paste);
    connect(Command1, &QPushButton::clicked, this, &clip::PreviousClip);
    connect(Command2, &QPushButton::clicked, this, &clip::NextClip);
    // Exit, like Esc, just closes.
    connect(Command5, &QPushButton::clicked, this, &QDialog::reject);

    // Fills the box before the first show; showEvent fills it again at each later opening.
    ShowOpening();
}

void clip::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore, and keeps the entry
    // shown and any edits in the box.
    if (e->spontaneous())
        return;
    // Shown again after closing: the bank may have grown meanwhile.
    ShowOpening();
    CentreOnScreen(this);
}

void clip::ShowOpening()
{
    setWindowTitle(m_bank.caption());
    Text1->setWholeText(m_bank.entry(0));
}

void clip::ClearAll()
{
    m_clipboard.clear();
    m_bank.clear();
    // Shows the emptied bank's caption and entry 0.
    ShowOpening();
}

void clip::Paste()
{
    // What the box holds now, the user's own edits included; those never go back into the
    // bank.
    if (m_paste)
        m_paste(Text1->wholeText());
}

void clip::PreviousClip()
{
    // Replaces whatever the box holds, edits included.
    Text1->setWholeText(m_bank.previous());
}

void clip::NextClip()
{
    Text1->setWholeText(m_bank.next());
}

} // namespace pagewick
