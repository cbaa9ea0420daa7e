#pragma once
// The caret stops blinking once the user has left the keyboard and the mouse alone for a while,
// and blinks again at the next key or click: an editor left open draws nothing while nobody
// looks. Works through the application's cursor flash time, so every text field rests alike.

#include <QObject>
#include <QTimer>

#include <chrono>

namespace pagewick {

class CaretRest : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRestAfter{10'000};

    explicit CaretRest(std::chrono::milliseconds restAfter = kRestAfter, QObject* parent = nullptr);
    ~CaretRest() override;

    bool resting() const { return m_flashTime > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void rest();
    void wake();

    QTimer m_idle;
    int m_flashTime = 0; // the flash time put aside while resting; 0 while awake
};

} // namespace pagewick
