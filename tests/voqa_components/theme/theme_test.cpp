#include <gtest/gtest.h>

#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/theme/color_theme.h"
#include "voqa_components/theme/qt_style.h"
#include "voqa_components/theme/text_theme.h"

using namespace voqa;

TEST(ColorsTest, FromHex) {
    struct Case {
        const char *text;
        Color expected;
    } cases[] = {{"3E66B9", 0xFF3E66B9}, {"#3E66B9", 0xFF3E66B9}, {"#803E66B9", 0x803E66B9},
                 {"#FFF", 0x00000FFF},   {"3e66b9", 0xFF3E66B9},  {"3E#66B9", 0xFF3E66B9}};
    for (const auto &c : cases)
        EXPECT_EQ(colorFromHex(c.text), c.expected) << c.text;
    for (const char *bad : {"#GGGGGG", "", "#", "blue", "#12 456"})
        EXPECT_THROW(colorFromHex(bad), FormatException) << bad;
}

TEST(ColorsTest, MaterialSwatch) {
    const auto m = toMaterialColor(0xFF3E66B9);
    EXPECT_EQ(m.value, 0xFF3E66B9u);
    EXPECT_EQ(m.shades.at(500), 0xFF3E66B9u);
    // Shade 50 lightens by 0.45 towards white, 900 darkens by 0.4 towards black.
    EXPECT_EQ(m.shades.at(50), 0xFF95ABD9) << std::hex << m.shades.at(50);
    EXPECT_EQ(m.shades.at(900), 0xFF253D6F) << std::hex << m.shades.at(900);
    EXPECT_EQ(m.shades.size(), 10u);
}

TEST(ColorThemeTest, DefaultsAndDerivedLightColours) {
    const ColorTheme d = colorThemeFrom(nullptr);
    EXPECT_EQ(d.prescriptionsLight, 0x1A38BFA7u);
    EXPECT_EQ(d.assessmentsLight, 0x1A3E66B9u);
    EXPECT_EQ(d.sessionLight, 0x1AF58E65u);
    EXPECT_FALSE(d.sliderInputColor);

    const Json onlyAssessments = {{"assessments", "#000000"}};
    const ColorTheme t = colorThemeFrom(&onlyAssessments);
    EXPECT_EQ(t.assessments, 0xFF000000u);
    EXPECT_EQ(t.assessmentsLight, 0x1A000000u);
    EXPECT_EQ(t.prescriptions, d.prescriptions);
}

TEST(ColorThemeTest, MalformedValuesFallBackPerField) {
    const Json colors = {{"voqa_navy", 12},
                         {"voqa_black", "#zzzzzz"},
                         {"hide_drop_shadow", "yes"},
                         {"session_builder", "#010203"},
                         {"slider_input_color", "#0A0B0C"}};
    const ColorTheme t = colorThemeFrom(&colors);
    EXPECT_EQ(t.voqaNavy, 0xFF172957u);
    EXPECT_EQ(t.voqaBlack, 0xFF4F4F4Fu);
    EXPECT_FALSE(t.hideDropShadow);
    EXPECT_EQ(t.session, 0xFF010203u);
    EXPECT_EQ(t.sliderInputColor, 0xFF0A0B0Cu);
}

TEST(ColorThemeTest, ProviderFollowsTheKeys) {
    state::Container container;
    EXPECT_FALSE(container.read(colorThemeNotifierProvider).hideDropShadow);
    ModuleKeysUpdate u;
    u.colors = std::make_shared<const Json>(Json{{"hide_drop_shadow", true}});
    container.notifier(moduleKeysManagerProvider)->updateModuleKeys(u);
    EXPECT_TRUE(container.read(colorThemeNotifierProvider).hideDropShadow);
    EXPECT_EQ(ColorTheme{}.toString().substr(0, 44), "ColorTheme(voqaBeige: Color(0xfff9f7f4), voq");
}

TEST(TextThemeTest, HostStylesReplaceWholeSlots) {
    const Json styles = {{"title_large", {{"font", "Montserrat"}, {"weight", 700}, {"size", 20}}},
                         {"body_large", {{"weight", 750}}},
                         {"label_small", {{"size", 12.5}}},
                         {"label_large", "big"}};
    const TextTheme t = textThemeFrom(&styles);
    const TextStyle &title = t[TextSlot::titleLarge];
    EXPECT_EQ(title.familyPath(), "packages/voqa_components/Montserrat");
    EXPECT_EQ(title.fontSize, 20.0);
    EXPECT_EQ(title.fontWeight, 700);
    const TextStyle &body = t[TextSlot::bodyLarge];
    EXPECT_EQ(body.fontWeight, 400);
    EXPECT_FALSE(body.fontSize);
    EXPECT_FALSE(body.fontFamily);
    // Malformed slots keep their defaults.
    EXPECT_EQ(t[TextSlot::labelSmall].fontSize, 10.0);
    EXPECT_EQ(t[TextSlot::labelLarge].fontSize, 15.0);
    EXPECT_EQ(t[TextSlot::displayLarge].fontWeight, 800);
}

// A host size is taken when a font can be drawn at it; any other integer leaves the size unset (the
// ambient size shows), never a pixel size wrapped through an int.
TEST(TextThemeTest, HostSizesOutsideWhatAFontTakesAreLeftUnset) {
    struct Case {
        const char *size;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"1", 1.0},
        {"1000", 1000.0},
        {"0", std::nullopt},
        {"-5", std::nullopt},
        {"1001", std::nullopt},
        {"10000000000", std::nullopt},
        {"-10000000000", std::nullopt},
        {"18446744073709551615", std::nullopt},
    };
    for (const Case &c : cases) {
        const TextStyle style = getTextStyle(Json{{"size", Json::parse(c.size)}});
        EXPECT_EQ(style.fontSize, c.expected) << c.size;
        const int pixels = toQFont(style).pixelSize();
        EXPECT_EQ(pixels, int(c.expected.value_or(14.0))) << c.size;
    }
}
