#pragma once
// Takes files dragged onto a widget from outside and opens them once the drop is over (an
// error box must not stand in the middle of a drag). Other drags go on to the widget: the
// editor still takes dragged text.

#include <QObject>
#include <QStringList>
#include <functional>

namespace pagewick {

class FileDropFilter : public QObject {
    Q_OBJECT
public:
    FileDropFilter(std::function<void(const QStringList&)> open, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void(const QStringList&)> m_open;
};

} // namespace pagewick
