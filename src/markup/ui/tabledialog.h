#pragma once
// The "Table maker" dialog: a whole table skeleton ("New table"), or the attribute run of a
// <td> tag the user has already typed (the cell option), written at the caret.

#include "markup/tablemarkup.h"
#include "markup/ui/dialogparts.h"
#include "platform/services.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pagewick {

class MarkupTarget;

class TableDialog : public FixedDialog {
    Q_OBJECT
public:
    TableDialog(const Services& services, MarkupTarget& target, QWidget* parent = nullptr);

    CellFields cellFields() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void updateMode();
    void updateTableBackground();
    void updateCellBackground();
    void leaveCountBox(QLineEdit* box);
    void runPendingCheck();
    bool countIsPositive(QLineEdit* box) const;
    void warn(QLineEdit* box, const QString& text);
    std::optional<TableFields> checkedTableFields();
    void ready();

    const Services& m_services;
    MarkupTarget& m_target;
    // The count box whose focus-leave check waits for the event loop, so that the warning
    // never opens in the middle of the mouse press that moved the focus.
    QLineEdit* m_pendingCheck = nullptr;
    bool m_holdingFocus = false;

    QRadioButton* m_newTableOption = nullptr;
    QRadioButton* m_cellModeOption = nullptr;
    QLabel* m_cellModeCaption = nullptr;

    QGroupBox* m_tableFrame = nullptr;
    QLabel* m_rowsLabel = nullptr;
    QLabel* m_cellsLabel = nullptr;
    QLabel* m_cellspacingLabel = nullptr;
    QLabel* m_cellpaddingLabel = nullptr;
    QLabel* m_borderLabel = nullptr;
    QLineEdit* m_rowsEdit = nullptr;
    QLineEdit* m_cellsEdit = nullptr;
    QLineEdit* m_cellspacingEdit = nullptr;
    QLineEdit* m_cellpaddingEdit = nullptr;
    QLineEdit* m_borderEdit = nullptr;
    QRadioButton* m_tableColourOption = nullptr;
    QRadioButton* m_tableImageOption = nullptr;
    QComboBox* m_tableColourList = nullptr;
    QLineEdit* m_tableImageEdit = nullptr;
    QPushButton* m_tableImageButton = nullptr;

    QGroupBox* m_cellFrame = nullptr;
    QLabel* m_alignLabel = nullptr;
    QLabel* m_valignLabel = nullptr;
    QComboBox* m_alignList = nullptr;
    QComboBox* m_valignList = nullptr;
    QRadioButton* m_cellColourOption = nullptr;
    QRadioButton* m_cellImageOption = nullptr;
    QComboBox* m_cellColourList = nullptr;
    QLineEdit* m_cellImageEdit = nullptr;
    QPushButton* m_cellImageButton = nullptr;
    QCheckBox* m_colspanCheck = nullptr;
    QLineEdit* m_colspanEdit = nullptr;
    QCheckBox* m_rowspanCheck = nullptr;
    QLineEdit* m_rowspanEdit = nullptr;

    QPushButton* m_readyButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace pagewick
