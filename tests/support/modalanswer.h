#pragma once
// Answers the modal window that a test's next step opens. The step (a command, a click, a
// key) runs the window's own event loop and does not return while the window is open, so
// the answer is queued before it: once the loop runs, answer is called with
// QApplication::activeModalWidget(), or with nullptr when the step opened none and events
// ran all the same. An answer still queued when its ModalAnswer goes is dropped, so it may
// use the test's locals by reference.
//
//     const support::ModalAnswer answer([&](QWidget* dialog) { ... });
//     window->command(commands::kGoToLine)->trigger();

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pagewick::support {

class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget*)> answer)
    {
        QTimer::singleShot(0, &m_owner, [answer = std::move(answer)] {
            answer(QApplication::activeModalWidget());
        });
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

private:
    QObject m_owner; // the queued answer lives as long as this
};

} // namespace pagewick::support
