#pragma once
// The converter's settings, the body conversion and the page around it. The dialog only
// gathers these settings, reads the file and hands the outcome to the main window.

#include <QString>
#include <optional>

namespace pagewick {

enum class Formatting { SimpleParagraph, AsTyped };
enum class BackgroundKind { Colour, Image };

// One field per control of the converter dialog; the defaults are the state it opens in.
struct ConverterSettings {
    QString textFilePath;                               // Text3
    bool newPage = false;                               // Check2
    Formatting formatting = Formatting::AsTyped;        // Option3 / Option4
    QString alignment = QStringLiteral("left");         // Combo5
    bool detectLinks = false;                           // Check1
    QString title;                                      // Text2
    BackgroundKind backgroundKind = BackgroundKind::Colour; // Option1 / Option2
    QString backgroundColour = QStringLiteral("White"); // Combo1
    QString backgroundImage;                            // Text1
    QString textColour = QStringLiteral("Black");       // Combo2
    QString linkColour = QStringLiteral("Blue");        // Combo3
    QString visitedLinkColour = QStringLiteral("Red");  // Combo4
};

// What a successful conversion delivers: the text for the caret (newPage off) or the whole
// page for a new document (newPage on).
struct ConverterOutcome {
    bool newPage = false;
    QString text;
};

// The formatting pass the settings select, then the link pass when detect links is on.
// Nothing when a pass goes over its length limit.
std::optional<QString> ConvertBody(const QString& fileText, const ConverterSettings& settings);

// The complete HTML 4.0 page around a converted body, every line ending in CR LF.
QString BuildPage(const QString& body, const ConverterSettings& settings);

// ConvertBody, then BuildPage when a new page is wanted.
std::optional<ConverterOutcome> Convert(const QString& fileText, const ConverterSettings& settings);

// The pickers' filters, and what they accept.
QString TextFileFilter();
QString BackgroundImageFilter();

// True when the name ends in exactly "txt" or "TXT" (not "Txt").
bool IsTextFileName(const QString& path);

// The address the background-image box receives for a chosen picture: backslashes become
// "/" and "file:///" goes in front. Nothing when the name does not end in gif, jpg or png,
// all in lower case or all in capitals.
std::optional<QString> BackgroundImageAddress(const QString& path);

} // namespace pagewick
