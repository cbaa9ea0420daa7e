#pragma once
// "Paragraph": a text inserted as a simple, aligned <p> paragraph or as preformatted <pre>
// text, in a colour of the list.

#include "markup/ui/markupdialog.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace pagewick {

class ParagraphDialog : public MarkupDialog {
    Q_OBJECT
public:
    explicit ParagraphDialog(MarkupTarget& target, QWidget* parent = nullptr);

private:
    void showKindChoice();
    std::optional<QString> markup() override;

    QPlainTextEdit* m_paragraphEdit = nullptr;
    QRadioButton* m_simpleOption = nullptr;
    QRadioButton* m_preformattedOption = nullptr;
    QLabel* m_alignLabel = nullptr;
    QComboBox* m_alignList = nullptr;
    QComboBox* m_colourList = nullptr;
};

} // namespace pagewick
