#pragma once
// Where the program keeps the files it names itself: default-named documents
// ("noname1.htm"), the preview file and the dialogs' first folder.

#include <QString>

namespace pagewick {

// The folder that holds the program when it can be written there (a copy the user built or
// unpacked); otherwise, as for a copy installed system-wide, the user's own data folder,
// made when it is missing. When that cannot be made either, the program's folder all the same:
// writing there then fails with a message, as any failed write does.
QString writableProgramFolder(const QString& programFolder, const QString& userDataFolder);

} // namespace pagewick
