#pragma once
// Tools > Preferences...: every option of the options table, a page for each group, built from
// the table so an option added there shows here by itself. A switch is a check box, a number a
// spin box within the row's bounds. "Today's editors" sets every option to the value today's
// editors give it; nothing changes until OK.

#include "workspace/options.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QSpinBox;

namespace pagewick {

class PreferencesDialog : public QDialog {
    Q_OBJECT
public:
    using Values = std::map<Option, int>;

    explicit PreferencesDialog(const Values& values, QWidget* parent = nullptr);

    Values values() const;
    void setValues(const Values& values);
    // Every option at the value of today's editors.
    void useTodaysEditors();

    // The control of an option: a QCheckBox or a QSpinBox named after its settings key.
    QWidget* control(Option option) const;

private:
    std::map<Option, QWidget*> m_controls;
};

} // namespace pagewick
