#pragma once
// Driving item views over QFileSystemModel as a user would: wait for a folder to be read,
// scroll an entry into sight, double-click it.

#include <QAbstractItemView>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace pagewick::guitest {

// Runs action, then waits until model has read folder.
template <typename Action>
bool readAfter(QFileSystemModel* model, const QString& folder, Action action)
{
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    action();
    return QTest::qWaitFor([&] {
        for (const QList<QVariant>& args : loaded)
            if (args.at(0).toString() == folder)
                return true;
        return false;
    });
}

// Scrolls index into sight and returns where it is drawn.
inline QPoint placeOf(QAbstractItemView* view, const QModelIndex& index)
{
    EXPECT_TRUE(QTest::qWaitFor([&] {
        view->scrollTo(index);
        return view->viewport()->rect().contains(view->visualRect(index));
    }));
    return view->visualRect(index).center();
}

// A real double-click: a click, then the second press.
inline void doubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    const QPoint at = placeOf(view, index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

} // namespace pagewick::guitest
