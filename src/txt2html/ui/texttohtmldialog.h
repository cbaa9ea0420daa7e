#pragma once
// The "Text to HTML" dialog: gathers the converter settings, reads and converts the chosen
// text file and keeps the outcome for the main window, which inserts it at the caret or
// opens it as a new page. The dialog itself never touches the editor or the workspace.

#include "platform/services.h"
#include "txt2html/converter.h"

#include "markup/ui/dialogparts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pagewick {

class TextToHtmlDialog : public FixedDialog {
    Q_OBJECT
public:
    explicit TextToHtmlDialog(Services& services, QWidget* parent = nullptr);

    // The settings the controls show right now.
    ConversionOptions settings() const;
    // What "Ready" produced; meaningful once the dialog was accepted.
    ConverterOutcome outcome() const { return m_outcome; }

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

    QGroupBox* m_fileFrame = nullptr;
    QGroupBox* m_modeFrame = nullptr;
    QGroupBox* m_formattingFrame = nullptr;
    QGroupBox* m_detectFrame = nullptr;
    QGroupBox* m_titleFrame = nullptr;
    QGroupBox* m_designFrame = nullptr;
    QLabel* m_textColorLabel = nullptr;
    QLabel* m_linkColorLabel = nullptr;
    QLabel* m_vlinkColorLabel = nullptr;

    QLineEdit* m_textFileEdit = nullptr;
    QPushButton* m_textFileButton = nullptr;
    QCheckBox* m_newPageCheck = nullptr;
    QRadioButton* m_simpleParagraphOption = nullptr;
    QRadioButton* m_asTypedOption = nullptr;
    QComboBox* m_alignmentList = nullptr;
    QCheckBox* m_detectLinksCheck = nullptr;
    QLineEdit* m_titleEdit = nullptr;
    QRadioButton* m_colourBackgroundOption = nullptr;
    QRadioButton* m_imageBackgroundOption = nullptr;
    QComboBox* m_backgroundColourList = nullptr;
    QLineEdit* m_backgroundImageEdit = nullptr;
    QPushButton* m_backgroundImageButton = nullptr;
    QComboBox* m_textColourList = nullptr;
    QComboBox* m_linkColourList = nullptr;
    QComboBox* m_visitedLinkColourList = nullptr;
    QPushButton* m_readyButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace pagewick
