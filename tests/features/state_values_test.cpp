// Every state type's equality, hash and text form follow its field table: each listed field takes part,
// and the table lists every member (the counts below are the types' member counts).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "assessments_repository/assessment_list.h"
#include "platform/json/value_model.h"
#include "voqa_components/common_widgets/assessment/providers/assessment_input.h"
#include "voqa_components/features/assessment_series/providers/assessment_series.h"
#include "voqa_components/features/workout/session/workout_session_state.h"
#include "voqa_components/features/workout/sessions/providers/workout_pregenerated_providers.h"
#include "voqa_components/shared/audio_settings/audio_settings.h"

namespace voqa {
namespace {

// These traits let `change` choose the optional and vector branches by type.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

// Types with a static `fields()` table; `change` recurses into them through their first field.
template <class T>
concept Tabled = requires {
    T::fields();
};

// Gives `value` another value of its type.
template <class T> void change(T &value) {
    // Each branch yields a value different from its input and depends only on that input, so two
    // copies changed once come out equal, which `checkField` relies on.
    if constexpr (std::same_as<T, bool>)
        value = !value;
    else if constexpr (std::integral<T>)
        ++value;
    else if constexpr (std::same_as<T, std::string>)
        value += "x";
    else if constexpr (std::same_as<T, EntryText>)
        value = value == "x" ? EntryText("y") : EntryText("x"); // literals outlive any value
    else if constexpr (std::same_as<T, json::Json>)
        value = value == json::Json("x") ? json::Json(1) : json::Json("x");
    else if constexpr (json::TabledEnum<T>)
        value = value == json::enumTable<T>().entries.front().value
                    ? json::enumTable<T>().entries.back().value
                    : json::enumTable<T>().entries.front().value;
    else if constexpr (IsOptional<T>::value) {
        // Toggles presence; an emplaced value is default-constructed.
        if (value)
            value.reset();
        else
            value.emplace();
    } else if constexpr (IsVector<T>::value) {
        if (value.empty()) {
            value.emplace_back();
            change(value.back()); // an empty element may print as nothing at all
        } else
            value.clear();
    } else if constexpr (std::same_as<T, AssessmentMembers>)
        value = value.empty() ? AssessmentMembers{api::Assessment{}} : AssessmentMembers{};
    else if constexpr (Tabled<T>)
        change(value.*std::get<0>(T::fields()).member);
    else
        static_assert(!sizeof(T), "no way to change this field type");
}

// `memberCount` is given by hand for each type, so a member left out of `fields()` shows up as a
// count mismatch.
template <class T> void checkTable(std::size_t memberCount) {
    SCOPED_TRACE(std::string(T::typeName));
    constexpr auto fields = T::fields();
    EXPECT_EQ(std::tuple_size_v<decltype(fields)>, memberCount) << "a member is missing from the table";

    // Every check starts from a default-constructed value and its copy, which must match in
    // equality and hash.
    const T base{};
    const T same = base;
    EXPECT_EQ(same, base);
    EXPECT_EQ(same.hash(), base.hash());

    // "Type(first: value, second: value, ...)" in table order.
    std::string expected = std::string(T::typeName) + "(";
    // Appends "name: value, " for each field in table order, using the same `textForm` that prints
    // a single field.
    std::apply(
        [&](const auto &...field) {
            ((expected += std::string(field.name) + ": " + textForm(base.*field.member) + ", "), ...);
        },
        fields);
    // Drops the final ", "; for example, AudioSettings gives "AudioSettings(audioName: true,
    // timingCues: true, formTips: true)".
    expected.resize(expected.size() - 2);
    EXPECT_EQ(base.toString(), expected + ")");

    std::apply(
        [&](const auto &...field) {
            // Runs once per field on fresh copies of `base`, so each field is tested alone.
            auto checkField = [&](const auto &f) {
                SCOPED_TRACE(std::string(f.name));
                T changed = base;
                change(changed.*f.member);
                T changedAlike = base;
                change(changedAlike.*f.member);
                EXPECT_EQ(changed, changedAlike);
                EXPECT_EQ(changed.hash(), changedAlike.hash());
                // Every field, whether compared or not, must change the text form.
                EXPECT_NE(changed.toString(), base.toString());
                // Fields marked as compared must change equality and hash; the others must leave
                // both untouched.
                if constexpr (json::comparedField<std::decay_t<decltype(f)>>) {
                    EXPECT_NE(changed, base);
                    EXPECT_NE(changed.hash(), base.hash());
                } else {
                    // Shown only: a view that equality and hash leave out.
                    EXPECT_EQ(changed, base);
                    EXPECT_EQ(changed.hash(), base.hash());
                }
            };
            (checkField(field), ...);
        },
        fields);
}

TEST(StateValues, EqualityHashAndTextFormFollowTheFieldTable) {
    // The numbers are each type's member counts, which are checked against the length of its
    // table.
    checkTable<AssessmentInputState>(4);
    checkTable<AssessmentSeriesState>(8);
    checkTable<AssessmentInfo>(9);
    checkTable<AssessmentCategory>(4);
    checkTable<workout::AudioSettings>(3);
    checkTable<workout::WorkoutPregeneratedState>(3);
    checkTable<workout::ShowPhase>(4);
    checkTable<workout::ComingUp>(5);
    checkTable<workout::ShowExercise>(6);
    checkTable<workout::SessionComplete>(3);
}

} // namespace
} // namespace voqa
