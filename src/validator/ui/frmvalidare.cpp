#include "validator/ui/frmvalidare.h"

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

#include <climits>

namespace pagewick {

namespace {

// Follows the checks on the bar, but repaints at most about thirty times a second: the checks
// report far more often than any eye can follow, and every repaint costs. Between repaints
// the dialog still handles paint and timer events, never user input, so the run cannot be
// interrupted and the window does not freeze on a long text.
class ThrottledBar final : public ProgressSink {
public:
    explicit ThrottledBar(QProgressBar* bar) : m_bar(bar) {}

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

frmvalidare::frmvalidare(const QString& documentText, Services& services, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_text(documentText),
      m_services(services)
{
    setWindowTitle(kValidatorCaption);

    // Sizes are pixels at 96 dpi.
    const double scale = logicalDpiY() / 96.0;
    auto px = [scale](int value) { return int(value * scale + 0.5); };

    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);
    setAutoFillBackground(true);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(0, 0, px(425), px(25));
    ProgressBar1->setToolTip(QStringLiteral("Progress"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(0, px(24), px(425), px(137));
    Text1->setReadOnly(true);
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette report = Text1->palette();
    report.setColor(QPalette::Base, QColor(255, 255, 192));
    report.setColor(QPalette::Text, QColor(0, 0, 255));
    Text1->setPalette(report);

    Command2 = new QPushButton(QStringLiteral("Start"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(px(8), px(168), px(201), px(17));
    Command2->setToolTip(QStringLiteral("Validate"));
    Command2->setDefault(true);

    Command1 = new QPushButton(QStringLiteral("Cancel"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(px(216), px(168), px(209), px(17));

    connect(Command2, &QPushButton::clicked, this, &frmvalidare::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmvalidare::Command1_Click);

    setFixedSize(px(425), px(188));
    CentreOnScreen(this);
    Command2->setFocus();
}

void frmvalidare::Command2_Click()
{
    if (m_running)
        return;
    m_running = true;

    m_report.clear();
    Text1->clear();
    if (m_services.busy)
        m_services.busy->setBusy(true);
    Command2->setEnabled(false);
    Command1->setEnabled(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    const double start =
        RoundedStartTime(m_services.clock ? m_services.clock->secondsOfDay() : 0.0);

    ThrottledBar progress(ProgressBar1);
    for (const ValidatorStep& step : ValidatorSteps()) {
        setWindowTitle(step.caption);
        const QStringList entries = step.check(m_text, progress);
        if (!entries.isEmpty()) {
            m_report += ReportLines(entries);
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
    const QString summary = BuildSummary(ElapsedMinutes(start, now), m_text.size(), QLocale());
    if (m_services.messages)
        m_services.messages->show(summary, kValidatorCaption, MsgButtons::Ok,
                                  MsgIcon::Information);

    Command2->setEnabled(true);
    Command1->setEnabled(true);
    m_running = false;
}

void frmvalidare::Command1_Click() { reject(); }

void frmvalidare::reject()
{
    // A run cannot be interrupted (Esc, the close box).
    if (m_running)
        return;
    QDialog::reject();
}

void frmvalidare::closeEvent(QCloseEvent* event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmvalidare::showReport() { Text1->setPlainText(m_report); }

} // namespace pagewick
