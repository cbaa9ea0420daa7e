#pragma once
// The real main window over the real platform on the offscreen platform, started, sized and
// shown: what the benchmarks that time a person's keystrokes drive.

#include "app/mainwindow.h"
#include "editor/editorwindow.h"
#include "platform/qt/qtservices.h"

#include <QTest>

namespace pagewick::bench {

struct ShownMainWindow {
    QtPlatform platform;
    MainWindow window{platform.services()};

    // False when the window never came up.
    bool show()
    {
        window.start();
        window.resize(1200, 800);
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    ExactTextEdit* editor() const { return window.editorWindow()->editor; }
};

} // namespace pagewick::bench
