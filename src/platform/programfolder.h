#pragma once
// Where the program keeps the files it names itself: default-named documents
// ("noname1.htm"), the preview file and the dialogs' first folder.

#include <QString>

namespace pagewick {

// Where a copy of the program stands.
enum class ProgramPlace {
    Own,       // a copy the user put in a folder of their own: unpacked or copied there
    BuildTree, // run from inside the folder it was built in
    Installed, // in the bin folder of a prefix that holds its desktop entry
};

// Installed when programFolder/../share/applications/desktopEntry exists; run from the build
// tree when programFolder is buildFolder or lies inside it (an empty buildFolder: none).
ProgramPlace placeOf(const QString& programFolder, const QString& buildFolder,
                     const QString& desktopEntry);

// The folder that holds the program, for a copy of the user's own that can write there;
// otherwise the user's own data folder, made when it is missing: for an installed copy (even
// one whose folder its user may write, such as ~/.local/bin or /usr/bin for root), for a copy
// run from its build tree (whose folder `make clean` deletes), and for a folder that cannot
// be written. When the data folder cannot be made either, the program's folder all the same:
// writing there then fails with a message, as any failed write does.
QString writableProgramFolder(const QString& programFolder, const QString& userDataFolder,
                              ProgramPlace place = ProgramPlace::Own);

} // namespace pagewick
