/*
 * Checks the hand-written tables. Every element index below knownElementCount has a description,
 * and each attribute attributesFor gives it is described and listed once. Each suggested attribute
 * value is described too. The character references have unique, described names whose code points
 * lie above 0x20 and below 0x10000, and a few Latin-1 entries keep their exact code points and
 * wording.
 */
#include "assist/attributes.h"
#include "assist/characterreferences.h"
#include "assist/htmlelements.h"

#include "unit/assist_marked.h"

#include <QSet>

#include <gtest/gtest.h>

namespace pagewick {
namespace {

// The tables are written by hand: every name they use must be described, once.
TEST(Vocabulary, EveryElementAndAttributeIsDescribed)
{
    for (int e = 0; e < knownElementCount(); ++e) {
        const QString element = knownElementName(e);
        EXPECT_FALSE(elementDescription(e).isEmpty()) << element.toStdString();
        // seen is per element, so the same attribute may appear under many elements but only once
        // under each.
        QSet<QString> seen;
        for (const QString& attribute : attributesFor(e)) {
            EXPECT_FALSE(attributeDescription(attribute).isEmpty())
                << element.toStdString() << " " << attribute.toStdString();
            EXPECT_FALSE(seen.contains(attribute))
                << element.toStdString() << " lists " << attribute.toStdString() << " twice";
            seen.insert(attribute);
            for (const AttributeValue& value : attributeValues(element, attribute))
                EXPECT_FALSE(value.description.isEmpty()) << value.value.toStdString();
        }
    }
    // The element flags mark "font" obsolete and leave "main" unmarked.
    EXPECT_TRUE(elementFlags(elementIndex(u"font")) & kObsolete);
    EXPECT_FALSE(elementFlags(elementIndex(u"main")) & kObsolete);
}

TEST(Vocabulary, CharacterReferencesAreUniqueAndDescribed)
{
    QSet<QString> names;
    for (const CharacterReference& r : characterReferences()) {
        EXPECT_FALSE(names.contains(r.name)) << r.name.toStdString();
        names.insert(r.name);
        EXPECT_FALSE(r.description.isEmpty()) << r.name.toStdString();
        EXPECT_TRUE(r.codePoint > 0x20 && r.codePoint < 0x10000) << r.name.toStdString();
    }
    // At least 300 distinct names must exist, so a table cut short fails here.
    EXPECT_GE(names.size(), 300);
    // The Latin-1 names are the markup dialogs' own, described by their letters.
    const auto find = [&](const QString& name) {
        for (const CharacterReference& r : characterReferences()) {
            if (r.name == name)
                return r;
        }
        return CharacterReference{};
    };
    EXPECT_EQ(find("Ccedil").codePoint, 0xC7u);
    EXPECT_EQ(find("Ccedil").description, "capital C with cedilla");
    EXPECT_EQ(find("oslash").description, "small o with stroke");
    EXPECT_EQ(find("mdash").codePoint, 0x2014u);
}

} // namespace
} // namespace pagewick
