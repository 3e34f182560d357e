/*
 * Checks that the theme's colour table and text slots reach QML under their own names through the
 * ThemeColors and ThemeFonts gadgets. Each test builds a theme from a small JSON host and converts
 * it to its gadget. It then reads every field back through Qt's meta-object by name and compares
 * it with the directly converted value. Finally it checks that the gadget has no property beyond
 * the theme's fields.
 */
#include <gtest/gtest.h>

#include <QMetaProperty>

#include <set>
#include <string>
#include <tuple>

#include "voqa_components/theme/qt_style.h"
#include "voqa_components/theme/theme.h"

using namespace voqa;

namespace {

// The gadget's property names; one not of type `Value` (which qmllint could not check as such) is
// listed with its type.
template <class Gadget, class Value> std::set<std::string> propertyNames() {
    // Starts at propertyOffset, so only properties the gadget declares itself are listed, not
    // inherited ones.
    std::set<std::string> names;
    const QMetaObject &meta = Gadget::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        std::string name = property.name();
        // A property of another type gets " as <type>" appended, so the set comparison in a test
        // fails and names the offending type.
        if (property.metaType() != QMetaType::fromType<Value>())
            name += std::string(" as ") + property.typeName();
        names.insert(name);
    }
    return names;
}

// Reads a gadget property by name through the meta-object, so the test uses the same name lookup
// that QML does.
template <class Gadget> QVariant propertyOf(const Gadget &gadget, const std::string &name) {
    const QMetaObject &meta = Gadget::staticMetaObject;
    return meta.property(meta.indexOfProperty(name.c_str())).readOnGadget(&gadget);
}

} // namespace

// QML reads each colour of the theme's table under its name, as a colour, and nothing else.
TEST(ThemeValuesTest, EveryColourOfTheThemeReachesQmlByItsName) {
    // Only two keys are given, so most optional colours stay unset; this lets the test cover both
    // set and unset fields.
    const nlohmann::ordered_json host = {{"voqa_navy", "#010203"}, {"slider_input_color", "#0A0B0C"}};
    const ColorTheme theme = colorThemeFrom(&host);
    const ThemeColors colors = ThemeColors::from(theme);
    std::set<std::string> colourFields;
    // Called once per field descriptor from ColorTheme::fields(), which pairs a name with a member
    // pointer into ColorTheme.
    const auto check = [&](const auto &field) {
        const std::string name(field.name);
        const auto &value = theme.*field.member;
        // Boolean fields are flags, not colours, so they are skipped and do not enter
        // colourFields.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, bool>) {
            return;
        } else {
            colourFields.insert(name);
            QColor expected;
            // A plain Color is always converted; any other field is treated as optional, and when
            // empty the expected value stays an invalid QColor.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Color>)
                expected = toQColor(value);
            else if (value)
                expected = toQColor(*value);
            EXPECT_EQ(propertyOf(colors, name).template value<QColor>(), expected) << name;
        }
    };
    // Expands the tuple of field descriptors and calls check on each one in order.
    std::apply([&](const auto &...field) { (check(field), ...); }, ColorTheme::fields());
    // The gadget's QColor properties must match the colour fields exactly: no field may be missing
    // and no property may be extra.
    EXPECT_EQ(colourFields, (propertyNames<ThemeColors, QColor>()));
    // The host's "#010203" for voqa_navy arrives as RGB 1, 2, 3.
    EXPECT_EQ(colors.voqaNavy, QColor(0x01, 0x02, 0x03));
    // No button background is given in the host, so it stays invalid rather than defaulting to a
    // colour.
    EXPECT_FALSE(colors.buttonBackgroundColor.isValid());
}

// Text slots are matched to text.styles by index, so textSlots() and styles must list the slots in
// the same order.
TEST(ThemeValuesTest, EveryTextSlotReachesQmlByItsName) {
    const nlohmann::ordered_json host = {{"title_large", {{"size", 20}}}};
    const TextTheme text = textThemeFrom(&host);
    const ThemeFonts fonts = ThemeFonts::from(text);
    std::set<std::string> slotNames;
    for (std::size_t i = 0; i < textSlots().size(); ++i) {
        const std::string name = textSlots()[i].name;
        slotNames.insert(name);
        EXPECT_EQ(propertyOf(fonts, name).value<QFont>(), toQFont(text.styles[i])) << name;
    }
    EXPECT_EQ(slotNames, (propertyNames<ThemeFonts, QFont>()));
    // The host sets only title_large's size, and 20 arrives as the font's pixel size.
    EXPECT_EQ(fonts.titleLarge.pixelSize(), 20);
}
