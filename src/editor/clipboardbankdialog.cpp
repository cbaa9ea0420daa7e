#include "clipboardbankdialog.h"

#include "platform/qt/windowgeometry.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pagewick {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& tip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    // Enter belongs to the text box; a button answers only when it has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ClipboardBankDialog::ClipboardBankDialog(ClipboardBank& bank, Clipboard& systemClipboard,
                                         std::function<void(const QString&)> pasteIntoEditor,
                                         QWidget* parent)
    : QDialog(parent), m_bank(bank), m_clipboard(systemClipboard),
      m_paste(std::move(pasteIntoEditor))
{
    setObjectName(QStringLiteral("clipboardBankDialog"));
    // A fixed-size box with a close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(6240, this), twipsToPixels(2535, this));

    clearAllButton = makeButton(this, "clearAllButton", QStringLiteral("&Clear All"),
                                QStringLiteral("Clear clipboard"));
    pasteButton
        = makeButton(this, "pasteButton", QStringLiteral("&Paste"), QStringLiteral("Paste"));
    previousButton = makeButton(this, "previousButton", QStringLiteral("&<<"),
                                QStringLiteral("Previous clip"));
    nextButton = makeButton(this, "nextButton", QStringLiteral("&>>"), QStringLiteral("Next clip"));
    exitButton = makeButton(this, "exitButton", QStringLiteral("E&xit"), QStringLiteral("Exit"));

    clipBox = new ExactTextEdit(this);
    clipBox->setObjectName(QStringLiteral("clipBox"));
    clipBox->setAccessibleName(QStringLiteral("Clip"));
    // As in the other dialogs' text boxes, Tab goes on to the next control.
    clipBox->setTabChangesFocus(true);
    clipBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    clipBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (QPushButton* b : {clearAllButton, pasteButton, previousButton, nextButton, exitButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(clipBox, 1);

    connect(clearAllButton, &QPushButton::clicked, this, &ClipboardBankDialog::clearAll);
    connect(pasteButton, &QPushButton::clicked, this, &ClipboardBankDialog::paste);
    connect(previousButton, &QPushButton::clicked, this, &ClipboardBankDialog::previousClip);
    connect(nextButton, &QPushButton::clicked, this, &ClipboardBankDialog::nextClip);
    // Exit, like Esc, just closes.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);

    showOpening();
}

void ClipboardBankDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    // Shown again after closing: the bank may have grown meanwhile.
    showOpening();
    centreOnScreen(this);
}

void ClipboardBankDialog::showOpening()
{
    setWindowTitle(m_bank.caption());
    clipBox->setWholeText(m_bank.entry(0));
}

void ClipboardBankDialog::clearAll()
{
    m_clipboard.clear();
    m_bank.clear();
    showOpening();
}

void ClipboardBankDialog::paste()
{
    // What the box holds now, the user's own edits included; those never go back into the
    // bank.
    if (m_paste)
        m_paste(clipBox->wholeText());
}

void ClipboardBankDialog::previousClip()
{
    clipBox->setWholeText(m_bank.previous());
}

void ClipboardBankDialog::nextClip()
{
    clipBox->setWholeText(m_bank.next());
}

} // namespace pagewick
