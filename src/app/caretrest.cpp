/*
 * Stops the caret blink after idle time by setting the application's cursor flash time to zero,
 * and restores it on activity. An application-wide event filter restarts the single-shot timer at
 * each key press, mouse press, wheel or input-method event. The timer's timeout rests the caret,
 * and the destructor wakes it, so the flash time is never left at zero.
 */
#include "caretrest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace pagewick {

CaretRest::CaretRest(std::chrono::milliseconds restAfter, QObject* parent) : QObject(parent)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(restAfter);
    connect(&m_idle, &QTimer::timeout, this, &CaretRest::rest);
    QCoreApplication::instance()->installEventFilter(this);
    m_idle.start();
}

CaretRest::~CaretRest()
{
    wake();
}

bool CaretRest::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        wake();
        m_idle.start();
        break;
    default:
        break;
    }
    // The filter only watches and never swallows an event.
    return QObject::eventFilter(watched, e);
}

void CaretRest::rest()
{
    QStyleHints* hints = QGuiApplication::styleHints();
    // Skipped when already resting or when the flash time is already zero or less. Saving it would
    // leave m_flashTime zero, which reads as awake.
    if (m_flashTime > 0 || hints->cursorFlashTime() <= 0)
        return;
    m_flashTime = hints->cursorFlashTime();
    // No flash time: the caret stays shown, without a timer.
    hints->setCursorFlashTime(0);
}

void CaretRest::wake()
{
    if (m_flashTime <= 0)
        return;
    QGuiApplication::styleHints()->setCursorFlashTime(m_flashTime);
    m_flashTime = 0;
}

} // namespace pagewick
