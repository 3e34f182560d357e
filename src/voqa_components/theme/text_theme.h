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

// The fifteen text slots in their order, each written once: SLOT(name, key in the host's "text_styles",
// default size, default weight). TextSlot, the slot table and the fonts QML reads (ThemeFonts) follow
// from this list.
#define VOQA_TEXT_SLOTS(SLOT)                                                                                \
    SLOT(displayLarge, "display_large", 45, 800)                                                             \
    SLOT(displayMedium, "display_medium", 45, 700)                                                           \
    SLOT(displaySmall, "display_small", 36, 700)                                                             \
    SLOT(headlineLarge, "headline_large", 28, 700)                                                           \
    SLOT(headlineMedium, "headline_medium", 24, 700)                                                         \
    SLOT(headlineSmall, "headline_small", 18, 700)                                                           \
    SLOT(titleLarge, "title_large", 16, 700)                                                                 \
    SLOT(titleMedium, "title_medium", 16, 400)                                                               \
    SLOT(titleSmall, "title_small", 14, 700)                                                                 \
    SLOT(bodyLarge, "body_large", 14, 400)                                                                   \
    SLOT(bodyMedium, "body_medium", 12, 400)                                                                 \
    SLOT(bodySmall, "body_small", 12, 400)                                                                   \
    SLOT(labelLarge, "label_large", 15, 700)                                                                 \
    SLOT(labelMedium, "label_medium", 12, 700)                                                               \
    SLOT(labelSmall, "label_small", 10, 700)

#define VOQA_TEXT_SLOT_NAME(name, ...) name,
enum class TextSlot { VOQA_TEXT_SLOTS(VOQA_TEXT_SLOT_NAME) };
#undef VOQA_TEXT_SLOT_NAME
#define VOQA_TEXT_SLOT_ONE(...) +1
inline constexpr int kTextSlotCount = 0 VOQA_TEXT_SLOTS(VOQA_TEXT_SLOT_ONE);
#undef VOQA_TEXT_SLOT_ONE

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
