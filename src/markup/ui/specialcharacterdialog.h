#pragma once
// "Characters": a list of 100 characters; Ready writes the chosen one's named entity at the
// caret and the dialog stays open for the next one. Only Cancel (or Esc) closes it.

#include "markup/ui/dialogparts.h"

class QComboBox;

namespace pagewick {

class MarkupTarget;
class SpecialCharacterDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit SpecialCharacterDialog(MarkupTarget& target, QWidget* parent = nullptr);

private:
    void ready();

    MarkupTarget& m_target;
    QComboBox* m_characterList = nullptr;
};

} // namespace pagewick
