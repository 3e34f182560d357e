#include "platform/json/value_model.h"

#include <gtest/gtest.h>

namespace voqa::json {
namespace {

struct Tag {
    std::int64_t id = 0;
    std::string label;
    std::optional<std::int64_t> parentId;
    std::vector<std::string> aliases;
    bool selected = false; // kept off the wire

    static constexpr std::string_view typeName = "Tag";
    static constexpr auto fields() {
        return std::tuple{requiredField("id", "id", &Tag::id), requiredField("label", "label", &Tag::label),
                          optionalField("parentId", "parent_id", &Tag::parentId),
                          defaultedField("aliases", "aliases", &Tag::aliases),
                          localField("selected", &Tag::selected)};
    }
    static Tag fromJson(const ObjectReader &r) { return readModel<Tag>(r); }
    bool operator==(const Tag &) const = default;
};

TEST(ValueModel, ReadsInTableOrderWithEachPresenceRule) {
    EXPECT_EQ(readText<Tag>(R"({"label":"a","id":1})"), (Tag{1, "a", std::nullopt, {}, false}));
    EXPECT_EQ(readText<Tag>(R"({"id":1,"label":"a","parent_id":null,"aliases":null,"selected":true})"),
              (Tag{1, "a", std::nullopt, {}, false}))
        << "null takes the default; a local field is never read";
    EXPECT_EQ(readText<Tag>(R"({"id":1,"label":"a","parent_id":4,"aliases":["x"]})"),
              (Tag{1, "a", 4, {"x"}, false}));
    try {
        readText<Tag>(R"({"label":2,"id":"1"})");
        FAIL();
    } catch (const JsonReadError &error) {
        EXPECT_EQ(error.path(), "id") << "the first field of the table fails first";
    }
    EXPECT_THROW(readText<Tag>(R"({"id":1,"label":"a","aliases":"x"})"), JsonReadError);
    EXPECT_THROW(readText<Tag>(R"({"id":1,"label":"a","parent_id":"4"})"), JsonReadError);
}

TEST(ValueModel, WritesHashesAndPrintsFromTheTable) {
    const Tag tag{1, "a", std::nullopt, {"x", "y"}, true};
    EXPECT_EQ(writeModel(tag).dump(), R"({"id":1,"label":"a","parent_id":null,"aliases":["x","y"]})");
    EXPECT_EQ(modelText(tag), "Tag(id: 1, label: a, parentId: null, aliases: [x, y], selected: true)");
    Tag other = tag;
    EXPECT_EQ(hashModel(tag), hashModel(other));
    other.selected = false;
    EXPECT_NE(hashModel(tag), hashModel(other)) << "local fields are part of the value";
    other = tag;
    other.aliases = {"y", "x"};
    EXPECT_NE(hashModel(tag), hashModel(other));
    EXPECT_EQ(read<Tag>(writeModel(tag)), (Tag{1, "a", std::nullopt, {"x", "y"}, false}));
}

} // namespace
} // namespace voqa::json
