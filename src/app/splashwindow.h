#pragma once
// The splash window shown once while the program starts: a picture with the title, version
// and maker below it. It closes after two seconds, at a click or at any key, whichever comes
// first.

#include <QDialog>
#include <QTimer>

class QLabel;
class QSvgRenderer;

namespace pagewick {

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kShowMilliseconds = 2000;

    explicit SplashWindow(QWidget* parent = nullptr);
    ~SplashWindow() override;

    const QTimer& closeTimer() const { return m_timer; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QTimer m_timer;
    QLabel* m_infoLabel = nullptr;
    QSvgRenderer* m_picture = nullptr;
};

} // namespace pagewick
