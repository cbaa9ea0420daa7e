#pragma once
// The converter's settings, the body conversion and the page around it. The dialog only
// gathers these settings, reads the file and hands the outcome to the main window.

#include <QString>

namespace pagewick {

enum class Formatting { Paragraph, Preformatted };
enum class BackgroundKind { Colour, Image };

// One field per control of the converter dialog; the defaults are the state it opens in.
struct ConversionOptions {
    QString textFilePath;
    bool newPage = false;
    Formatting formatting = Formatting::Preformatted;
    QString alignment = QStringLiteral("left");
    bool detectLinks = false;
    QString title;
    BackgroundKind backgroundKind = BackgroundKind::Colour;
    QString backgroundColour = QStringLiteral("White");
    QString backgroundImage;
    QString textColour = QStringLiteral("Black");
    QString linkColour = QStringLiteral("Blue");
    QString visitedLinkColour = QStringLiteral("Red");
};

// What a successful conversion delivers: the text for the caret (newPage off) or the whole
// page for a new document (newPage on).
struct ConverterOutcome {
    bool newPage = false;
    QString text;
};

// The formatting pass the settings select, then the link pass when detect links is on.
// Text of any length; its lines may end in CR LF, LF or a lone CR, all read as CR LF.
QString convertBody(const QString& fileText, const ConversionOptions& settings);

// The complete HTML 4.0 page around a converted body, every line ending in CR LF.
QString buildPage(const QString& body, const ConversionOptions& settings);

// convertBody(), then buildPage() when a new page is wanted.
ConverterOutcome convertText(const QString& fileText, const ConversionOptions& settings);

// The text-file picker's filter.
QString textFileFilter();

// True when the name ends in exactly "txt" or "TXT" (not "Txt").
bool isTextFileName(const QString& path);

} // namespace pagewick
