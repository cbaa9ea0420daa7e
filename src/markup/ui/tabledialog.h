#pragma once
// The "Table maker" dialog: a whole table skeleton ("New table"), or the attribute run of a
// <td> tag the user has already typed (the cell option), written at the caret.

#include "markup/tablemarkup.h"
#include "markup/ui/markupdialog.h"
#include "platform/services.h"

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pagewick {

class TableDialog : public MarkupDialog {
    Q_OBJECT
public:
    TableDialog(const Services& services, MarkupTarget& target, QWidget* parent = nullptr);

    CellFields cellFields() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    // A frame's background: the colour list for "BGColor", the picture box and its picker
    // for "BGImage", only the chosen one shown.
    struct Background {
        QRadioButton* colourOption = nullptr;
        QRadioButton* imageOption = nullptr;
        QComboBox* colourList = nullptr;
        QLineEdit* imageEdit = nullptr;
        QPushButton* imageButton = nullptr;

        QList<QWidget*> controls() const;
        TableBackground kind() const;
        void showChosen() const;
    };

    void buildControls();
    Background makeBackground(const char* frame, TableBackground kind, const QString& colour,
                              const QString& image, QGridLayout* grid, int row);
    void updateMode();
    void leaveCountBox(QLineEdit* box);
    void runPendingCheck();
    bool countIsPositive(QLineEdit* box) const;
    void warn(QLineEdit* box, const QString& text);
    std::optional<TableFields> checkedTableFields();
    std::optional<QString> markup() override;

    const Services& m_services;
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
    Background m_tableBackground;

    QGroupBox* m_cellFrame = nullptr;
    QLabel* m_alignLabel = nullptr;
    QLabel* m_valignLabel = nullptr;
    QComboBox* m_alignList = nullptr;
    QComboBox* m_valignList = nullptr;
    Background m_cellBackground;
    QCheckBox* m_colspanCheck = nullptr;
    QLineEdit* m_colspanEdit = nullptr;
    QCheckBox* m_rowspanCheck = nullptr;
    QLineEdit* m_rowspanEdit = nullptr;

    QPushButton* m_cancelButton = nullptr;
};

} // namespace pagewick
