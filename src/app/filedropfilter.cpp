/*
 * An event filter that accepts drags carrying local file URLs as copies and, on the drop, hands
 * the file list to the open callback from a zero-delay timer, so it runs after the drop event has
 * returned. Any other drag goes to the base filter and so reaches the watched widget.
 */
#include "app/filedropfilter.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace pagewick {

namespace {

// The local files a drag from outside carries; none when it carries anything else.
QStringList droppedFiles(const QMimeData* data)
{
    QStringList paths;
    // A drag with only non-local URLs, or none, gives an empty list and is left to the widget.
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    return paths;
}

} // namespace

FileDropFilter::FileDropFilter(std::function<void(const QStringList&)> open, QObject* parent)
    : QObject(parent), m_open(std::move(open))
{
}

bool FileDropFilter::eventFilter(QObject* watched, QEvent* e)
{
    // Enter and every move are accepted, so the drop stays allowed while the pointer moves over
    // the widget.
    if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(e);
        if (!droppedFiles(drag->mimeData()).isEmpty()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
    } else if (e->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(e);
        const QStringList files = droppedFiles(drop->mimeData());
        if (!files.isEmpty()) {
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // The list is copied into the call, as the drop's data does not outlast the event;
            // with this as context, the call is dropped if the filter is destroyed first.
            QTimer::singleShot(0, this, [this, files] { m_open(files); });
            return true;
        }
    }
    return QObject::eventFilter(watched, e);
}

} // namespace pagewick
