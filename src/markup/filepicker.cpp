/*
 * Defines each picker kind as a function-local static that pairs a dialog filter with its accepted
 * three-character endings. pickFile runs a pick through the injected services: the file dialog
 * supplies a path, the path is normalised and checked, and the message service reports a refusal.
 * measurePicture asks the optional picture service for the dimensions and reports a failure the
 * same way. fileAddress turns a chosen path into a file address for markup, and no call keeps
 * state for a later one.
 */
#include "markup/filepicker.h"

namespace pagewick {

namespace {

// Leads every filter, so the all-files choice comes first; its trailing "|" joins it to the part
// for the kind.
const QString kAllFiles = QStringLiteral("All Files(*.*)|*.*|");

} // namespace

const FilePickerKind& picturePicker()
{
    static const FilePickerKind kind{
        kAllFiles
            + QStringLiteral(
                "GIF Files(*.gif)|*.gif|JPG Files(*.jpg)|*.jpg|PNG Files(*.png)|*.png"),
        {QStringLiteral("gif"), QStringLiteral("GIF"), QStringLiteral("jpg"), QStringLiteral("JPG"),
         QStringLiteral("png"), QStringLiteral("PNG")}};
    return kind;
}

const FilePickerKind& activeXPicker()
{
    static const FilePickerKind kind{kAllFiles + QStringLiteral("OCX Files(*.ocx)|*.ocx"),
                                     {QStringLiteral("ocx"), QStringLiteral("OCX")}};
    return kind;
}

const FilePickerKind& aviPicker()
{
    static const FilePickerKind kind{kAllFiles + QStringLiteral("AVI Files(*.avi)|*.avi"),
                                     {QStringLiteral("avi"), QStringLiteral("AVI")}};
    return kind;
}

const FilePickerKind& flashPicker()
{
    static const FilePickerKind kind{kAllFiles + QStringLiteral("Flash Files(*.swf)|*.swf"),
                                     {QStringLiteral("swf"), QStringLiteral("SWF")}};
    return kind;
}

const FilePickerKind& shockwavePicker()
{
    static const FilePickerKind kind{kAllFiles + QStringLiteral("Shockwave Files(*.dcr)|*.dcr"),
                                     {QStringLiteral("dcr"), QStringLiteral("DCR")}};
    return kind;
}

bool hasAcceptedEnding(const QString& path, const FilePickerKind& kind)
{
    // A path shorter than three characters is refused at once. Otherwise the last three characters
    // must match a listed ending exactly, so "photo.jpeg" (ending "peg") is refused.
    return path.size() >= 3 && kind.endings.contains(path.right(3));
}

std::optional<QString> pickFile(const Services& services, const FilePickerKind& kind)
{
    // With no folder service the dialog opens with an empty start folder.
    const QString start = services.folder ? services.folder->path() : QString();
    std::optional<QString> chosen
        = services.files->choose(FileDialogKind::Open, kind.filter, 1, start, {});
    if (!chosen)
        return std::nullopt;
    QString path = *chosen;
    // The slashes are turned before the ending check, so both the check and the returned path see
    // forward slashes only.
    path.replace(u'\\', u'/');
    if (!hasAcceptedEnding(path, kind)) {
        services.messages->show(QStringLiteral("Format not supported !"), QStringLiteral("Open"),
                                MsgButtons::Ok, MsgIcon::Critical);
        return std::nullopt;
    }
    return path;
}

std::optional<QSize> measurePicture(const Services& services, const QString& path)
{
    // With no picture service there is no measurement and no message.
    if (!services.pictures)
        return std::nullopt;
    MeasuredPicture measured = services.pictures->sizeOf(path);
    if (!measured.size)
        services.messages->show(
            QStringLiteral("The size of the picture could not be read:\r\n%1\r\n%2")
                .arg(path, measured.failure),
            QStringLiteral("Error"), MsgButtons::Ok, MsgIcon::Critical);
    // The size is returned whether or not it was read, so after the error box the caller gets
    // nothing.
    return measured.size;
}

QString fileAddress(const QString& path)
{
    if (path.startsWith(u'/') && !path.startsWith(QLatin1String("//")))
        return QStringLiteral("file://") + path;
    return QStringLiteral("file:///") + path;
}

} // namespace pagewick
