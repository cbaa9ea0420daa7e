/*
 * Builds the wrap prompt: a field, an error label and OK and Cancel in one column. OK goes through
 * the overridden accept(), which hands the typed element to wrap and closes only on an empty
 * answer.
 */
#include "editor/wrapprompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pagewick {

WrapPrompt::WrapPrompt(std::function<QString(const QString&)> wrap, const QString& last,
                       QWidget* parent)
    : QDialog(parent), m_wrap(std::move(wrap))
{
    setObjectName(QStringLiteral("wrapPrompt"));
    setWindowTitle(QStringLiteral("Wrap in element"));

    auto* label = new QLabel(QStringLiteral("&Element, with attributes if you like:"), this);
    elementEdit = new QLineEdit(last, this);
    elementEdit->setObjectName(QStringLiteral("elementEdit"));
    elementEdit->setPlaceholderText(QStringLiteral("div class=\"note\""));
    // The last element starts selected, so typing replaces it and OK alone uses it again.
    elementEdit->selectAll();
    // The '&' in the label makes Alt+E move focus to the field.
    label->setBuddy(elementEdit);

    errorLabel = new QLabel(this);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    errorLabel->setTextFormat(Qt::PlainText);
    errorLabel->setWordWrap(true);
    // Hidden until wrap first gives a reason.
    errorLabel->hide();
    QPalette palette = errorLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(176, 0, 32));
    errorLabel->setPalette(palette);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &WrapPrompt::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WrapPrompt::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(elementEdit);
    layout->addWidget(errorLabel);
    layout->addWidget(buttons);
    setMinimumWidth(fontMetrics().averageCharWidth() * 50);
}

void WrapPrompt::accept()
{
    // A reason leaves the dialog open, the text kept and focus back in the field for another try.
    const QString reason = m_wrap(elementEdit->text());
    if (!reason.isEmpty()) {
        errorLabel->setText(reason);
        errorLabel->show();
        elementEdit->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace pagewick
