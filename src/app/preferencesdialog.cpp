/*
 * Builds the Preferences dialog from optionTable. Each group gets one tab, in the order the group
 * first appears, and each row gets one control, kept in m_controls under its option. setValues and
 * values move numbers between a Values map and the controls, telling a check box from a spin box
 * by its type at run time. useTodaysEditors only refills the controls from each row's todays
 * value. The caller reads values() after the dialog is accepted.
 */
#include "preferencesdialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pagewick {

namespace {

// A row becomes a check box only when its range is exactly 0 to 1. Any other range, 0 to 3 for
// example, gets a spin box.
bool isSwitch(const OptionRow& row)
{
    return row.minimum == 0 && row.maximum == 1;
}

} // namespace

PreferencesDialog::PreferencesDialog(const Values& values, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("preferencePages"));
    std::map<QString, QFormLayout*> forms;
    for (const OptionRow& row : optionTable()) {
        const QString group = QString::fromUtf8(row.group);
        // The reference into the map is null on a group's first row, so the page and form are made
        // once and later rows of that group reuse them. Tabs follow the order of first appearance
        // in the table, even though the map itself sorts groups by name.
        QFormLayout*& form = forms[group];
        if (!form) {
            auto* page = new QWidget;
            page->setObjectName(group.toLower() + QStringLiteral("Page"));
            form = new QFormLayout(page);
            pages->addTab(page, group);
        }
        const QString caption = QString::fromUtf8(row.caption);
        QWidget* control = nullptr;
        if (isSwitch(row)) {
            auto* box = new QCheckBox(caption);
            form->addRow(box);
            control = box;
        } else {
            auto* spin = new QSpinBox;
            spin->setRange(row.minimum, row.maximum);
            auto* label = new QLabel(caption);
            label->setBuddy(spin);
            form->addRow(label, spin);
            control = spin;
        }
        // The control is named after the row's settings key.
        control->setObjectName(QString::fromLatin1(row.key));
        // The accessible name drops the '&' mnemonic marker, so a caption such as "Line &numbers"
        // is read out as "Line numbers".
        control->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
        m_controls[row.option] = control;
    }

    // The tab bar is found among the tab widget's children so it can be given a name. If none is
    // found, it stays unnamed.
    if (auto* bar = pages->findChild<QTabBar*>())
        bar->setAccessibleName(QStringLiteral("Pages of options"));

    auto* todays = new QPushButton(QStringLiteral("Today's e&ditors"));
    todays->setObjectName(QStringLiteral("todaysEditorsButton"));
    todays->setToolTip(QStringLiteral("Turns on every option as today's editors have it"));
    // Not auto-default, so the button does not become the default when it has focus, and Enter
    // keeps going to OK.
    todays->setAutoDefault(false);
    connect(todays, &QPushButton::clicked, this, &PreferencesDialog::useTodaysEditors);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("preferenceButtons"));
    // With ResetRole the button sits with the standard buttons, but clicking it neither accepts
    // nor rejects the dialog. It only refills the controls.
    buttons->addButton(todays, QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // Tab goes from the options to the buttons in the order they stand.
    QWidget::setTabOrder(todays, buttons->button(QDialogButtonBox::Ok));
    QWidget::setTabOrder(buttons->button(QDialogButtonBox::Ok),
                         buttons->button(QDialogButtonBox::Cancel));
    // setValues runs only after every control exists, because it looks each one up with at().
    setValues(values);
}

QWidget* PreferencesDialog::control(Option option) const
{
    const auto found = m_controls.find(option);
    return found != m_controls.end() ? found->second : nullptr;
}

void PreferencesDialog::setValues(const Values& values)
{
    for (const OptionRow& row : optionTable()) {
        const auto given = values.find(row.option);
        const int value
            = boundedOptionValue(row.option, given != values.end() ? given->second : row.first);
        QWidget* control = m_controls.at(row.option);
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(value != 0);
        else
            static_cast<QSpinBox*>(control)->setValue(value);
    }
}

PreferencesDialog::Values PreferencesDialog::values() const
{
    Values values;
    // Reads from m_controls rather than from the table, so the map holds exactly the options that
    // have a control. Check boxes give 0 or 1.
    for (const auto& [option, control] : m_controls) {
        if (auto* box = qobject_cast<QCheckBox*>(control))
            values[option] = box->isChecked() ? 1 : 0;
        else
            values[option] = static_cast<QSpinBox*>(control)->value();
    }
    return values;
}

void PreferencesDialog::useTodaysEditors()
{
    Values todays;
    for (const OptionRow& row : optionTable())
        todays[row.option] = row.todays;
    setValues(todays);
}

} // namespace pagewick
