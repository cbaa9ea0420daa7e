// The Open and Save As dialog, Qt's own, on a small folder.

#include "fakes/filebytes.h"
#include "platform/qt/qtservices.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace pagewick;

// Once a folder is read, every detail of a file (size, type, date) is shown whole, and the
// columns fit the dialog beside the names.
TEST(FileDialog, OpensWideEnoughForTheDetailsOfEachFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    fakes::writeBytes(dir.filePath("a page with a fairly long name.htm"), QByteArray(5000, 'x'));
    // Its type is named at length ("Tar archive (gzip-compressed)").
    fakes::writeBytes(dir.filePath("old site.tar.gz"), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir("pictures"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("empty"));
    QFileDialog dialog;
    dialog.setDirectory(dir.filePath("empty"));
    QtFileDialog::fitToColumns(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.setDirectory(dir.path()); // as the user goes up to the folder
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(details, nullptr);
    // An item view leaves a margin at either side of a text.
    const int margins
        = 2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
    const auto cutShort = [&] {
        QStringList cut;
        const QAbstractItemModel* files = details->model();
        const QModelIndex folder = details->rootIndex();
        for (int row = 0; row < files->rowCount(folder); ++row)
            for (int column = 1; column < files->columnCount(folder); ++column) {
                const QString text = files->index(row, column, folder).data().toString();
                if (details->fontMetrics().horizontalAdvance(text) + margins
                    > details->columnWidth(column))
                    cut << text;
            }
        return cut;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return details->model()->rowCount(details->rootIndex()) == 4 && cutShort().isEmpty();
    })) << cutShort().join(", ").toStdString();
    EXPECT_LE(details->header()->length(), details->viewport()->width());
}
