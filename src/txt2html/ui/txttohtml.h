#pragma once
// The "Text to HTML" dialog: gathers the converter settings, reads and converts the chosen
// text file and keeps the outcome for the main window, which inserts it at the caret or
// opens it as a new page. The dialog itself never touches the editor or the workspace.

#include "platform/services.h"
#include "txt2html/converter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pagewick {

class TxtToHtml : public QDialog {
    Q_OBJECT
public:
    explicit TxtToHtml(Services& services, QWidget* parent = nullptr);

    // The settings the controls show right now.
    ConverterSettings settings() const;
    // What "Ready" produced; meaningful once the dialog was accepted.
    ConverterOutcome outcome() const { return m_outcome; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void setPageControlsEnabled(bool on);
    void updateBackgroundChoice();
    void updateFormattingChoice();
    void pickTextFile();
    void pickBackgroundImage();
    void ready();

    Services& m_services;
    ConverterOutcome m_outcome;
    bool m_centred = false;

    QGroupBox* m_fileFrame = nullptr;
    QGroupBox* m_modeFrame = nullptr;
    QGroupBox* m_formattingFrame = nullptr;
    QGroupBox* m_detectFrame = nullptr;
    QGroupBox* m_titleFrame = nullptr;
    QGroupBox* m_designFrame = nullptr;
    QLabel* m_textColorLabel = nullptr;
    QLabel* m_linkColorLabel = nullptr;
    QLabel* m_vlinkColorLabel = nullptr;

    QLineEdit* Text3 = nullptr;
    QPushButton* Command4 = nullptr;
    QCheckBox* Check2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QComboBox* Combo5 = nullptr;
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QComboBox* Combo4 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};

} // namespace pagewick
