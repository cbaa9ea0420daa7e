/*
 * Decides where the running copy stands, and from that which folder the program writes its own
 * files to; placeOf's answer is meant as the place argument of writableProgramFolder.
 */
#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace pagewick {

namespace {

QString canonical(const QString& folder)
{
    // Links are resolved when the folder exists; otherwise the cleaned absolute path is used, so a
    // missing folder can still be compared.
    const QString path = QFileInfo(folder).canonicalFilePath();
    return path.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : path;
}

} // namespace

ProgramPlace placeOf(const QString& programFolder, const QString& buildFolder,
                     const QString& desktopEntry)
{
    const QDir program(programFolder);
    // A desktop entry found beside the prefix wins even over a build-tree match.
    if (!desktopEntry.isEmpty()
        && QFileInfo::exists(program.filePath(QStringLiteral("../share/applications/"))
                             + desktopEntry))
        return ProgramPlace::Installed;
    if (!buildFolder.isEmpty()) {
        const QString build = canonical(buildFolder);
        const QString here = canonical(programFolder);
        // The appended slash keeps "/src/build2" from counting as inside "/src/build".
        if (here == build || here.startsWith(build + QLatin1Char('/')))
            return ProgramPlace::BuildTree;
    }
    return ProgramPlace::Own;
}

QString writableProgramFolder(const QString& programFolder, const QString& userDataFolder,
                              ProgramPlace place)
{
    const QFileInfo program(programFolder);
    if (place == ProgramPlace::Own && program.isDir() && program.isWritable())
        return programFolder;
    // An empty data folder, or one that cannot be made, falls back to the program folder.
    if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder))
        return programFolder;
    return QDir(userDataFolder).absolutePath();
}

} // namespace pagewick
