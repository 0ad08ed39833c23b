/*
 * Checks TPdfFontSpec::Parse on names made of a family, an optional [style] and an optional {code
 * page}. Surrounding spaces are trimmed, and the family keeps the case it was given. Each parsed
 * spec maps to a Liberation file chosen by family and style, and an unknown family such as Symbol
 * falls back to Sans Regular.
 */
#include "platform/pdf/pdffontspec.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct SpecCase
{
    const char *name;
    const char *family;
    const char *style;
    const char *file;   // the Liberation file's name
};

class FontSpecTest : public ::testing::TestWithParam<SpecCase>
{
};

TEST_P(FontSpecTest, ParsesAndFindsTheStandIn)
{
    const SpecCase &c = GetParam();
    const std::optional<TPdfFontSpec> spec = TPdfFontSpec::Parse(QString::fromUtf8(c.name));
    ASSERT_TRUE(spec.has_value()) << c.name;
    EXPECT_EQ(spec->Family, QString::fromUtf8(c.family));
    EXPECT_EQ(spec->Style, QString::fromUtf8(c.style));
    EXPECT_EQ(QFileInfo(spec->FontFile()).fileName(), QString::fromUtf8(c.file));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontSpecTest,
    ::testing::Values(SpecCase{"Times New Roman {1250}", "Times New Roman", "", "LiberationSerif-Regular.ttf"},
                      SpecCase{"Arial [Bold] {1250}", "Arial", "Bold", "LiberationSans-Bold.ttf"},
                      SpecCase{"courier new [Italic] {1250}", "courier new", "Italic", "LiberationMono-Italic.ttf"},
                      SpecCase{" Times New Roman [BoldItalic] {1250} ", "Times New Roman", "BoldItalic",
                               "LiberationSerif-BoldItalic.ttf"},
                      SpecCase{"Arial", "Arial", "", "LiberationSans-Regular.ttf"},
                      SpecCase{"Symbol {1250}", "Symbol", "", "LiberationSans-Regular.ttf"}));

TEST(FontSpec, RefusesWhatItCannotDraw)
{
    // Refused: an empty name, a code page with no family, an unknown style, and a code page other
    // than 1250.
    for (const char *name : {"", "   {1250}", "Arial [Heavy] {1250}", "Arial {852}"})
        EXPECT_FALSE(TPdfFontSpec::Parse(QString::fromUtf8(name)).has_value()) << name;
}

} // namespace
