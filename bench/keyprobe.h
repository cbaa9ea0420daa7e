#pragma once
// A key sent to the editor as the keyboard sends it: a press and a release posted to the event
// queue, handled by the event loop with whatever else is waiting there, and answered once the
// editor has handled the release.

#include "editor/exacttextedit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace pagewick::bench {

// Posts a press and a release of the letter a to target.
inline void postKey(QObject* target)
{
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(
        target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
}

class KeyProbe {
public:
    explicit KeyProbe(ExactTextEdit* edit) : m_edit(edit)
    {
        m_released = QObject::connect(edit, &ExactTextEdit::keyReleased, edit,
                                      [this](int) { m_answered = true; });
    }
    ~KeyProbe() { QObject::disconnect(m_released); }
    KeyProbe(const KeyProbe&) = delete;
    KeyProbe& operator=(const KeyProbe&) = delete;

    // Sends a key and runs the event loop until the editor has handled its release; returns
    // the milliseconds from sentAt on clock until then.
    double send(const QElapsedTimer& clock, qint64 sentAt)
    {
        m_answered = false;
        postKey(m_edit);
        while (!m_answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return double(clock.nsecsElapsed() - sentAt) / 1e6;
    }
    // The same, from now.
    double send()
    {
        QElapsedTimer clock;
        clock.start();
        return send(clock, 0);
    }

private:
    ExactTextEdit* m_edit;
    QMetaObject::Connection m_released;
    bool m_answered = false;
};

} // namespace pagewick::bench
