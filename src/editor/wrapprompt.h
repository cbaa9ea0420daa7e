#pragma once
// The small prompt of Edit > Wrap in element: the element to wrap the selection in, with its
// attributes if wanted ("div class="note""). OK asks wrap to do it; when wrap answers why it
// cannot, the reason shows under the field and the prompt stays open with what was typed.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QDialogButtonBox;

namespace pagewick {

class WrapPrompt : public QDialog {
    Q_OBJECT
public:
    // wrap does the wrapping and returns an empty text, or the reason it cannot.
    WrapPrompt(std::function<QString(const QString&)> wrap, const QString& last,
               QWidget* parent = nullptr);

    QLineEdit* elementEdit = nullptr;
    QLabel* errorLabel = nullptr;
    QDialogButtonBox* buttons = nullptr;

    void accept() override;

private:
    std::function<QString(const QString&)> m_wrap;
};

} // namespace pagewick
