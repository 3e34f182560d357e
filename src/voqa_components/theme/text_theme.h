#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/state/state.h"
#include "voqa_components/theme/colors.h"

namespace voqa {

inline constexpr const char *kWidgetPackage = "voqa_components";

// A text style; unset members inherit from the ambient style.
struct TextStyle {
    std::optional<std::string> fontFamily; // as given, e.g. "Montserrat"
    std::optional<std::string> package;    // the package that ships the font
    std::optional<double> fontSize;
    std::optional<int> fontWeight; // 100 ... 900
    std::optional<Color> color;
    bool inherit = true;

    // "packages/<package>/<family>", or the bare family without a package.
    std::optional<std::string> familyPath() const;
    bool operator==(const TextStyle &) const = default;
};

// The fifteen slots, in this order.
enum class TextSlot {
    displayLarge,
    displayMedium,
    displaySmall,
    headlineLarge,
    headlineMedium,
    headlineSmall,
    titleLarge,
    titleMedium,
    titleSmall,
    bodyLarge,
    bodyMedium,
    bodySmall,
    labelLarge,
    labelMedium,
    labelSmall,
};
inline constexpr int kTextSlotCount = 15;

struct TextSlotInfo {
    const char *name;    // camel-case slot name
    const char *hostKey; // key in the host's "text_styles"
    double defaultSize;
    int defaultWeight;
};
const std::array<TextSlotInfo, kTextSlotCount> &textSlots();

struct TextTheme {
    std::array<TextStyle, kTextSlotCount> styles;
    const TextStyle &operator[](TextSlot slot) const { return styles[std::size_t(slot)]; }
    bool operator==(const TextTheme &) const = default;
};

// The text sizes a host style may set, in logical pixels; others are left unset.
inline constexpr int kMinTextSize = 1;
inline constexpr int kMaxTextSize = 1000;

// A style from a host style object {"font", "weight", "size"}.
TextStyle getTextStyle(const nlohmann::ordered_json &hostStyle);

// The theme from the host's "text_styles" map; a malformed slot falls back to its default.
TextTheme textThemeFrom(const nlohmann::ordered_json *textStyles);

class TextThemeNotifier : public state::Notifier<TextTheme> {
public:
    TextTheme build() override;
};

inline const state::NotifierProvider<TextThemeNotifier> textThemeNotifierProvider("textThemeNotifierProvider",
                                                                                  state::Lifetime::KeepAlive);

} // namespace voqa
