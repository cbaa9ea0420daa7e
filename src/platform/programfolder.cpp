#include "platform/programfolder.h"

#include <QDir>
#include <QFileInfo>

namespace pagewick {

QString writableProgramFolder(const QString& programFolder, const QString& userDataFolder)
{
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return programFolder;
    if (userDataFolder.isEmpty() || !QDir().mkpath(userDataFolder))
        return programFolder;
    return QDir(userDataFolder).absolutePath();
}

} // namespace pagewick
