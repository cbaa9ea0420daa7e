#include "app/gotolinedialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pagewick {

GoToLineDialog::GoToLineDialog(int currentLine, int lineCount, QWidget* parent)
    : FixedDialog(QStringLiteral("goToLineDialog"), QStringLiteral("Go to line"), parent)
{
    lineSpin = named<QSpinBox>("lineSpin");
    lineSpin->setRange(1, std::max(lineCount, 1));
    lineSpin->setValue(std::clamp(currentLine, 1, std::max(lineCount, 1)));
    lineSpin->setMinimumWidth(120);
    auto* label = makeBuddyLabel(
        "lineLabel", QStringLiteral("&Line number (1 - %1):").arg(lineSpin->maximum()), lineSpin);
    // Enter is taken when it comes up (below): no button takes its press.
    const ReadyCancelRow buttons = makeReadyCancelRow(this, false);
    readyButton = buttons.ready;
    cancelButton = buttons.cancel;
    connect(readyButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(lineSpin);
    layout->addLayout(buttons.layout);
    holdNaturalSize();
    lineSpin->installEventFilter(this);
    lineSpin->selectAll();
    lineSpin->setFocus();
}

int GoToLineDialog::line() const
{
    return lineSpin->value();
}

// Enter and Esc close the dialog when they come up, so that their release lands here and not
// in the editor, where every key release marks the document changed. The spin box keeps the
// keys it is given, so they are taken before it sees them.
bool GoToLineDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return FixedDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && key->key() != Qt::Key_Escape)
        return FixedDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat()) {
        if (enter)
            accept();
        else
            reject();
    }
    return true;
}

} // namespace pagewick
