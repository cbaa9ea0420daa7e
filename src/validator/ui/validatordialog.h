#pragma once
// The validator dialog: runs the fifteen checks over a copy of the document's text and shows
// the report, a progress bar and a closing summary. It never touches the document itself.

#include "platform/services.h"

#include <QDialog>
#include <QString>

class QCloseEvent;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pagewick {

class ValidatorDialog : public QDialog {
    Q_OBJECT

public:
    ValidatorDialog(const QString& documentText, Services& services, QWidget* parent = nullptr);

    // The report exactly as built (entries separated by CR LF CR LF); reportBox shows it.
    QString report() const { return m_report; }

    void reject() override;

    QProgressBar* progressBar = nullptr;
    QPlainTextEdit* reportBox = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void runChecks();
    void cancel();
    void showReport();

    const QString m_text;
    Services m_services;
    QString m_report;
    bool m_running = false;
};

} // namespace pagewick
