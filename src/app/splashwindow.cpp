#include "app/splashwindow.h"

#include "app/programinfo.h"
#include "platform/qt/windowgeometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace pagewick {

SplashWindow::SplashWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashWindow"));
    // No caption bar shows it; the title names the window to the desktop.
    setWindowTitle(QStringLiteral("Starting ") + QLatin1String(kProgramTitle));
    setModal(true);
    m_picture = new QSvgRenderer(QStringLiteral(":/pictures/splash.svg"), this);

    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QStringLiteral("infoLabel"));
    m_infoLabel->setText(QLatin1String(kProgramTitle) + QLatin1Char('\n')
                         + QStringLiteral("Version : %1.%2.%3\n")
                               .arg(kVersionMajor)
                               .arg(kVersionMinor)
                               .arg(kVersionRevision)
                         + QLatin1String(kMakerName));
    m_infoLabel->setAlignment(Qt::AlignCenter);
    m_infoLabel->setMargin(3);
    m_infoLabel->setAutoFillBackground(true);
    QPalette palette = m_infoLabel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::HighlightedText));
    m_infoLabel->setPalette(palette);

    const auto px = [this](int twips) { return twipsToPixels(twips, this); };
    setFixedSize(px(6855), px(5970));
    // The label spans the bottom; it grows upwards over the picture when its three lines
    // need more than the design height.
    const int labelHeight = qMax(px(615), m_infoLabel->sizeHint().height());
    m_infoLabel->setGeometry(1, height() - labelHeight - 1, width() - 2, labelHeight);

    m_timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the splash stays its full two seconds.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kShowMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &SplashWindow::accept);
}

SplashWindow::~SplashWindow() = default;

void SplashWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    move(screen()->geometry().topLeft()
         + QPoint(twipsToPixels(4185, this), twipsToPixels(1950, this)));
    m_timer.start();
}

// Every key reaches the window before any control, Tab and Esc included, and ends the wait.
bool SplashWindow::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        accept();
        return true;
    }
    return QDialog::event(e);
}

void SplashWindow::mousePressEvent(QMouseEvent*)
{
    accept();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture is larger than the window and cropped by it.
    const auto px = [this](int twips) { return twipsToPixels(twips, this); };
    m_picture->render(&painter, QRectF(-px(480), -px(360), px(8100), px(5850)));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace pagewick
