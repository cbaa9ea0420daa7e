#pragma once
// The style sheet dialog's markup: one style rule in its own <style> element, written just
// before the closing head tag.

#include <QString>

namespace pagewick {

enum class FontSizeKind { Named, Custom };
enum class StyleBackground { Colour, Image, Transparent };

// One field per control group of the dialog; the defaults are the state it opens in (the
// font family defaults to the first installed font, which the dialog fills in).
struct StyleFields {
    QString selector;
    FontSizeKind sizeKind = FontSizeKind::Named;
    QString namedSize = QStringLiteral("medium");
    QString customNumber;
    QString customUnit = QStringLiteral("pt");
    QString weight = QStringLiteral("normal");
    QString style = QStringLiteral("normal");
    QString decoration = QStringLiteral("none");
    QString fontFamily;
    QString textColour = QStringLiteral("Aqua");
    StyleBackground background = StyleBackground::Transparent;
    QString backgroundColour = QStringLiteral("Aqua");
    QString backgroundImage;
};

// Fourteen lines, each ending in CR LF: a blank line, the <style> tag, a blank line, the
// rule with its properties in a fixed order indented by seven spaces, a blank line and
// "</style>". Values are written as they stand, unquoted, except the background image.
QString buildStyleBlock(const StyleFields& fields);

} // namespace pagewick
