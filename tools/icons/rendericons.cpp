// Renders the program's icon at the sizes desktops look for:
//   pagewick_rendericons icon.svg out-folder 16 22 32 ...
// writes out-folder/NxN/apps/<name>.png for each size N, named after the SVG file.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Loads the SVG named first, then for each size argument in turn draws it onto a transparent
// square image of that side and saves it as PNG. Exits 2 on too few arguments or a bad size, and 1
// on an undrawable SVG or a failed write; sizes done before a failure stay on disk.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s icon.svg out-folder size...\n", argv[0]);
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not an SVG picture that can be drawn\n", argv[1]);
        return 1;
    }
    // completeBaseName drops only the last suffix, so "app.icon.svg" gives "app.icon.png".
    const QString name = QFileInfo(svg).completeBaseName() + QStringLiteral(".png");
    const QDir out(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int side = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || side < 1 || side > 1024) {
            std::fprintf(stderr, "%s: not a size\n", argv[i]);
            return 2;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            // With no bounds given, the picture fills the whole image.
            renderer.render(&painter);
        }
        // For side 48 this is "48x48/apps".
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        const QString path = out.filePath(folder + QLatin1Char('/') + name);
        if (!out.mkpath(folder) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
