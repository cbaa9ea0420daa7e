#include "validator/ui/validatordialog.h"

#include "platform/qt/windowgeometry.h"
#include "validator/checks.h"
#include "validator/progresssink.h"
#include "validator/report.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace pagewick {

namespace {

// Follows the checks on the bar, but repaints at most about thirty times a second: the checks
// report far more often than any eye can follow, and every repaint costs. Between repaints
// the dialog still handles paint and timer events, never user input, so the run cannot be
// interrupted and the window does not freeze on a long text.
class ThrottledBar final : public ProgressSink {
public:
    explicit ThrottledBar(QProgressBar* bar) : m_bar(bar) { }

    void setMaximum(qsizetype maximum) override
    {
        m_maximum = maximum;
        m_value = 0;
    }

    void setValue(qsizetype value) override
    {
        m_value = value;
        if (!m_sinceRepaint.isValid() || m_sinceRepaint.elapsed() >= kRepaintIntervalMs) {
            apply();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_sinceRepaint.restart();
        }
    }

    // Puts the latest figures on the bar.
    void apply()
    {
        if (m_maximum <= 0) {
            // A range of 0 ... 0 would make the bar an endless "busy" animation.
            m_bar->setRange(0, 1);
            m_bar->setValue(1);
            return;
        }
        // The bar counts in int; a text too long for it is shown in proportion.
        const qsizetype divisor = m_maximum > INT_MAX ? m_maximum / INT_MAX + 1 : 1;
        m_bar->setRange(0, int(m_maximum / divisor));
        m_bar->setValue(int(m_value / divisor));
    }

private:
    static constexpr qint64 kRepaintIntervalMs = 33;
    QProgressBar* m_bar;
    QElapsedTimer m_sinceRepaint;
    qsizetype m_maximum = 0;
    qsizetype m_value = 0;
};

} // namespace

ValidatorDialog::ValidatorDialog(const QString& documentText, Services& services, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint),
      m_text(documentText), m_services(services)
{
    setWindowTitle(kValidatorCaption);

    // Sizes are pixels at 96 dpi.
    const double scale = logicalDpiY() / 96.0;
    auto px = [scale](int value) { return int(value * scale + 0.5); };

    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setGeometry(0, 0, px(425), px(25));
    progressBar->setToolTip(QStringLiteral("Progress"));
    progressBar->setTextVisible(false);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    // Empty, on the white of a text box, the bar read as an empty field above the report; on
    // the window's grey it reads as the track it is.
    QPalette track = progressBar->palette();
    track.setColor(QPalette::Base, grey.color(QPalette::Window));
    progressBar->setPalette(track);

    reportBox = new QPlainTextEdit(this);
    reportBox->setObjectName(QStringLiteral("reportBox"));
    reportBox->setGeometry(0, px(24), px(425), px(137));
    reportBox->setReadOnly(true);
    reportBox->setAccessibleName(QStringLiteral("Report"));
    reportBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    reportBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette report = reportBox->palette();
    report.setColor(QPalette::Base, QColor(255, 255, 192));
    report.setColor(QPalette::Text, QColor(0, 0, 255));
    reportBox->setPalette(report);

    startButton = new QPushButton(QStringLiteral("Start"), this);
    startButton->setObjectName(QStringLiteral("startButton"));
    startButton->setToolTip(QStringLiteral("Validate"));
    startButton->setDefault(true);

    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));

    // The buttons stand as far in from the right edge as from the left, and as tall as their
    // captions need (17 pixels were less than any style's button at any scale); the window
    // ends as far below them.
    const int margin = px(8);
    const int buttonTop = px(168);
    const int buttonHeight
        = std::max({px(17), startButton->sizeHint().height(), cancelButton->sizeHint().height()});
    startButton->setGeometry(margin, buttonTop, px(201), buttonHeight);
    cancelButton->setGeometry(px(216), buttonTop, px(425) - margin - px(216), buttonHeight);

    connect(startButton, &QPushButton::clicked, this, &ValidatorDialog::runChecks);
    connect(cancelButton, &QPushButton::clicked, this, &ValidatorDialog::cancel);

    setFixedSize(px(425), std::max(px(188), buttonTop + buttonHeight + margin));
    centreOnScreen(this);
    startButton->setFocus();
}

void ValidatorDialog::runChecks()
{
    if (m_running)
        return;
    m_running = true;

    m_report.clear();
    reportBox->clear();
    if (m_services.busy)
        m_services.busy->setBusy(true);
    startButton->setEnabled(false);
    cancelButton->setEnabled(false);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    const double start
        = roundedStartTime(m_services.clock ? m_services.clock->secondsOfDay() : 0.0);

    ThrottledBar progress(progressBar);
    for (const ValidatorStep& step : validatorSteps()) {
        setWindowTitle(step.caption);
        const QStringList entries = step.check(m_text, progress);
        if (!entries.isEmpty()) {
            m_report += reportLines(entries);
            showReport();
        }
    }
    progress.apply();

    setWindowTitle(kValidatorFinishedCaption);
    if (m_report.isEmpty()) {
        m_report = kNoErrorsReport;
        showReport();
    }
    if (m_services.beep)
        m_services.beep->beep();
    if (m_services.busy)
        m_services.busy->setBusy(false);

    const double now = m_services.clock ? m_services.clock->secondsOfDay() : start;
    const QString summary = buildSummary(elapsedMinutes(start, now), m_text.size(), QLocale());
    if (m_services.messages)
        m_services.messages->show(summary, kValidatorCaption, MsgButtons::Ok, MsgIcon::Information);

    startButton->setEnabled(true);
    cancelButton->setEnabled(true);
    m_running = false;
}

void ValidatorDialog::cancel()
{
    reject();
}

void ValidatorDialog::reject()
{
    // A run cannot be interrupted (Esc, the close box).
    if (m_running)
        return;
    QDialog::reject();
}

void ValidatorDialog::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ValidatorDialog::showReport()
{
    reportBox->setPlainText(m_report);
}

} // namespace pagewick
