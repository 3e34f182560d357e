#include "platform/json/json_read.h"
#include "platform/json/json_write.h"
#include "platform/json/value_helpers.h"

#include <QString>
#include <gtest/gtest.h>

namespace voqa::json {
namespace {

enum class Shape { circle, bigSquare };
constexpr EnumEntry<Shape> kShapeEntries[] = {{Shape::circle, "Circle", "circle"},
                                              {Shape::bigSquare, "Big square", "bigSquare"}};
constexpr EnumTable<Shape> kShapeTable{"Shape", kShapeEntries};
const EnumTable<Shape> &voqaEnumTable(Shape) {
    return kShapeTable;
}

struct Part {
    std::int64_t id = 0;
    std::string label;

    static Part fromJson(const ObjectReader &r) {
        return {r.required<std::int64_t>("id"), r.required<std::string>("label")};
    }
    Json toJson() const { return ObjectWriter().add("id", id).add("label", label).take(); }
    bool operator==(const Part &) const = default;
};

struct Item {
    std::int64_t id = 0;
    std::string name{};
    std::optional<std::int64_t> parentId{};
    int order = 0;
    Shape shape = Shape::circle;
    std::vector<Part> parts{};

    static Item fromJson(const ObjectReader &r) {
        return {r.required<std::int64_t>("id"),
                r.defaulted<std::string>("name", ""),
                r.optional<std::int64_t>("parent_id"),
                r.defaulted<int>("order", 0),
                r.required<Shape>("shape"),
                r.required<std::vector<Part>>("parts")};
    }
    Json toJson() const {
        return ObjectWriter()
            .add("id", id)
            .add("name", name)
            .add("parent_id", parentId)
            .add("order", order)
            .add("shape", shape)
            .add("parts", parts)
            .take();
    }
    bool operator==(const Item &) const = default;
};

struct Envelope {
    std::vector<Item> result;
    static Envelope fromJson(const ObjectReader &r) { return {r.required<std::vector<Item>>("result")}; }
};

struct ReadCase {
    const char *name;
    const char *text;
    bool ok;
    const char *message; // what() when the read fails
    JsonReadError::Kind kind = JsonReadError::Kind::Type;
};

class ItemReading : public ::testing::TestWithParam<ReadCase> {};

// Reads like readText, but from a document it gives up, so texts and lists are taken, not copied.
template <class T> T readTaking(std::string_view text) {
    Json document = parse(text);
    const PathNode root;
    return T::fromJson(ObjectReader(document, root, takeValues));
}

TEST_P(ItemReading, ReadsStrictlyOrFailsWithThePath) {
    const auto &c = GetParam();
    // Reading from a document given up takes the same values and fails the same way.
    for (const bool taking : {false, true}) {
        const auto readEnvelope = [&] {
            return taking ? readTaking<Envelope>(c.text) : readText<Envelope>(c.text);
        };
        if (c.ok) {
            // The readable cases hold one item with id 1 and a circle; every other member takes its default.
            const std::vector<Item> expected{Item{.id = 1, .shape = Shape::circle}};
            try {
                EXPECT_EQ(readEnvelope().result, expected) << "taking: " << taking;
            } catch (const JsonReadError &error) {
                ADD_FAILURE() << "does not read: " << error.what() << ", taking: " << taking;
            }
            continue;
        }
        try {
            readEnvelope();
            ADD_FAILURE() << "expected a JsonReadError, taking: " << taking;
        } catch (const JsonReadError &error) {
            EXPECT_EQ(std::string(error.what()), c.message) << "taking: " << taking;
            EXPECT_EQ(error.kind(), c.kind);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemReading,
    ::testing::Values(
        ReadCase{"minimal", R"({"result":[{"id":1,"shape":"Circle","parts":[]}]})", true, ""},
        ReadCase{"keys_in_another_order", R"({"result":[{"parts":[],"extra":0,"shape":"Circle","id":1}]})",
                 true, ""},
        ReadCase{
            "defaults_from_null",
            R"({"result":[{"id":1,"name":null,"order":null,"parent_id":null,"shape":"Circle","parts":[]}]})",
            true, ""},
        ReadCase{"fraction_for_integer", R"({"result":[{"id":5.0,"shape":"Circle","parts":[]}]})", false,
                 "key result[0].id: expected integer, got double"},
        ReadCase{"text_for_integer", R"({"result":[{"id":"5","shape":"Circle","parts":[]}]})", false,
                 "key result[0].id: expected integer, got string"},
        ReadCase{"number_for_text", R"({"result":[{"id":1,"name":5,"shape":"Circle","parts":[]}]})", false,
                 "key result[0].name: expected string, got integer"},
        ReadCase{"missing_required", R"({"result":[{"shape":"Circle","parts":[]}]})", false,
                 "key result[0].id: required value is missing"},
        ReadCase{"null_required", R"({"result":[{"id":null,"shape":"Circle","parts":[]}]})", false,
                 "key result[0].id: expected integer, got null"},
        ReadCase{"present_optional_wrong_type",
                 R"({"result":[{"id":1,"parent_id":"2","shape":"Circle","parts":[]}]})", false,
                 "key result[0].parent_id: expected integer, got string"},
        ReadCase{"enum_case_differs", R"({"result":[{"id":1,"shape":"circle","parts":[]}]})", false,
                 "key result[0].shape: \"circle\" is not a Shape", JsonReadError::Kind::Format},
        ReadCase{"enum_not_text", R"({"result":[{"id":1,"shape":1,"parts":[]}]})", false,
                 "key result[0].shape: expected string, got integer"},
        ReadCase{
            "one_bad_nested_element",
            R"({"result":[{"id":1,"shape":"Circle","parts":[]},{"id":2,"shape":"Big square","parts":[{"id":1,"label":"a"},{"id":2,"label":false}]}]})",
            false, "key result[1].parts[1].label: expected string, got boolean"},
        ReadCase{"null_element", R"({"result":[null]})", false, "key result[0]: expected object, got null"},
        ReadCase{"element_not_object", R"({"result":[[]]})", false,
                 "key result[0]: expected object, got array"},
        ReadCase{"list_is_object", R"({"result":{}})", false, "key result: expected array, got object"},
        ReadCase{"top_level_array", R"([])", false, "expected object, got array"},
        ReadCase{"integer_out_of_range",
                 R"({"result":[{"id":1,"order":3000000000,"shape":"Circle","parts":[]}]})", false,
                 "key result[0].order: integer out of range", JsonReadError::Kind::Format},
        ReadCase{"missing_nested_required", R"({"result":[{"id":1,"shape":"Circle","parts":[{"id":1}]}]})",
                 false, "key result[0].parts[0].label: required value is missing"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JsonRead, ReadsValuesAndKeepsListOrder) {
    const auto envelope = readText<Envelope>(
        R"({"result":[{"id":9,"name":"nine","parent_id":3,"order":-2,"shape":"Big square","parts":[{"id":2,"label":"b"},{"id":1,"label":"a"}],"extra":true}]})");
    ASSERT_EQ(envelope.result.size(), 1u);
    const Item &item = envelope.result[0];
    EXPECT_EQ(item.id, 9);
    EXPECT_EQ(item.name, "nine");
    EXPECT_EQ(item.parentId, 3);
    EXPECT_EQ(item.order, -2);
    EXPECT_EQ(item.shape, Shape::bigSquare);
    EXPECT_EQ(item.parts, (std::vector<Part>{{2, "b"}, {1, "a"}}));
}

TEST(JsonRead, AReaderOfAGivenUpDocumentTakesItsTextsAndListsInsteadOfCopying) {
    const std::string longText(100, 'x'); // past any short-string buffer: a copy would allocate
    Json document =
        Json{{"result", Json::array({Json{{"id", 1},
                                          {"name", longText},
                                          {"shape", "Circle"},
                                          {"parts", Json::array({Json{{"id", 2}, {"label", longText}}})}}})}};
    const char *const nameBuffer = document["result"][0]["name"].get_ref<const std::string &>().data();
    const PathNode root;
    const Envelope copied = Envelope::fromJson(ObjectReader(document, root));
    EXPECT_EQ(document["result"][0]["name"], longText) << "a plain reader leaves the document as it was";

    const Envelope taken = Envelope::fromJson(ObjectReader(document, root, takeValues));
    EXPECT_EQ(taken.result, copied.result);
    EXPECT_EQ(taken.result[0].name.data(), nameBuffer) << "the text itself moved into the model";
    EXPECT_EQ(document["result"][0]["name"], "");
    EXPECT_EQ(document["result"][0]["parts"][0]["label"], "");
}

TEST(JsonRead, LargeIntegersKeepTheirValue) {
    const auto item = read<Item>(parse(R"({"id":9223372036854775807,"shape":"Circle","parts":[]})"));
    EXPECT_EQ(item.id, std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(read<Item>(parse(R"({"id":9223372036854775808,"shape":"Circle","parts":[]})")),
                 JsonReadError);
}

TEST(JsonRead, ScalarReadersAreStrict) {
    EXPECT_EQ(read<double>(parse("2.5")), 2.5);
    EXPECT_THROW(read<double>(parse("2")), JsonReadError);
    EXPECT_EQ(read<Number>(parse("2")).value, 2.0);
    EXPECT_EQ(read<Number>(parse("2.5")).value, 2.5);
    EXPECT_THROW(read<Number>(parse("\"2\"")), JsonReadError);
    EXPECT_TRUE(read<bool>(parse("true")));
    EXPECT_THROW(read<bool>(parse("\"true\"")), JsonReadError);
    EXPECT_THROW(read<bool>(parse("1")), JsonReadError);
    EXPECT_EQ(read<std::vector<std::string>>(parse(R"(["a","b"])")), (std::vector<std::string>{"a", "b"}));
    EXPECT_THROW(read<std::vector<std::string>>(parse(R"(["a",1])")), JsonReadError);
    EXPECT_THROW(read<std::string>(parse("null")), JsonReadError);
    EXPECT_EQ(read<Json>(parse(R"({"b":1,"a":2})")).dump(), R"({"b":1,"a":2})");
}

TEST(JsonRead, KeysThatAreNotIdentifiersAreQuotedInThePath) {
    try {
        const Json doc = parse(R"({"odd key":{"id":"1"}})");
        const PathNode root;
        ObjectReader(doc, root).required<Part>("odd key");
        FAIL();
    } catch (const JsonReadError &error) {
        EXPECT_EQ(error.path(), R"(["odd key"].id)");
        EXPECT_EQ(error.detail(), "expected integer, got string");
    }
}

// The module builds documents with its own builder; they must be the library's, member order and repeated
// keys included (a repeated key keeps its first place and takes the last value).
TEST(JsonParse, BuildsTheSameDocumentAsTheLibrary) {
    for (std::string_view text : {
             "null",
             "true",
             "-0",
             "12",
             "-9223372036854775808",
             "18446744073709551615",
             "1.5e300",
             "\"\"",
             "[]",
             "{}",
             "[[], {}, [[]], {\"a\": {}}]",
             R"({"b": 1, "a": [1, "two", 3.0, null, false], "c": {"d": {"e": [{"f": "g"}]}}})",
             R"({"k": 1, "x": 2, "k": [3], "k": {"last": true}})",
             R"([{"a": 1, "a": 2}, {"a": [1, {"a": 1, "b": 2, "a": 3}]}])",
             R"({"caf\u00e9": "\ud83d\ude00", "esc": "a\"b\\c\n", "": ""})",
             R"({"long": "a string longer than any short-string buffer would hold, to be sure"})",
         }) {
        SCOPED_TRACE(text);
        const Json ours = parse(text);
        const Json library = Json::parse(text);
        EXPECT_EQ(ours, library);
        EXPECT_EQ(ours.dump(), library.dump());
    }
}

TEST(JsonParse, TextThatIsNotJsonIsAFormatError) {
    for (std::string_view text : {"", "   ", "{", "{\"a\":1} x", "<html></html>", "{'a':1}"}) {
        try {
            parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonReadError &error) {
            EXPECT_EQ(error.kind(), JsonReadError::Kind::Format) << text;
            EXPECT_TRUE(error.path().empty());
        }
    }
    EXPECT_THROW(parse("{\"a\":\"caf\xe9\"}"), JsonReadError) << "invalid UTF-8 inside a string";
}

std::string nestedArrays(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// Documents from outside nest at most kMaxJsonDepth levels: deeper ones are refused before the
// library's recursive copies, comparisons and writes could run the stack out.
TEST(JsonParse, NestingPastTheLimitIsAFormatError) {
    struct Case {
        const char *name;
        std::string text;
        bool parses;
    };
    const std::string deepResult = R"({"success":true,"result":)" + nestedArrays(70'000) + "}";
    const std::vector<Case> cases{
        {"arrays at the limit", nestedArrays(kMaxJsonDepth), true},
        {"arrays past the limit", nestedArrays(kMaxJsonDepth + 1), false},
        {"objects past the limit",
         [] {
             std::string text;
             for (int i = 0; i <= kMaxJsonDepth; ++i)
                 text += R"({"a":)";
             return text + "1" + std::string(std::size_t(kMaxJsonDepth + 1), '}');
         }(),
         false},
        {"an envelope nested 70000 deep", deepResult, false},
        {"brackets inside strings", R"([")" + std::string(100'000, '[') + R"("])", true},
        {"an escaped quote keeps the string open", R"(["\"[[[[", "]]]]\\"])", true},
        {"unbalanced closers first", std::string(10, ']') + nestedArrays(kMaxJsonDepth + 5), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const Json document = parse(c.text);
            EXPECT_TRUE(c.parses);
            EXPECT_EQ(document.dump(), Json::parse(c.text).dump());
        } catch (const JsonReadError &error) {
            EXPECT_FALSE(c.parses) << error.what();
            EXPECT_EQ(error.kind(), JsonReadError::Kind::Format);
        }
    }
}

// The library quotes the bytes it stopped at; the error text stays UTF-8 all the same, and numbers too
// large for a double are a format error like any other text that is not JSON.
TEST(JsonParse, ErrorTextsAreUtf8) {
    for (std::string_view text : {"{\"a\":\xc3\xa9}", "{\"a\":\"\xc3\"}", "[\xed\xa0\x80]", "[1e400]"}) {
        try {
            parse(text);
            ADD_FAILURE() << "parsed: " << text;
        } catch (const JsonReadError &error) {
            const std::string what = error.what();
            EXPECT_EQ(QString::fromUtf8(what.data(), qsizetype(what.size())).toStdString(), what);
            EXPECT_EQ(error.kind(), JsonReadError::Kind::Format);
        }
    }
}

TEST(JsonWrite, WritesKeysInCallOrderAndAbsentAsNull) {
    Item item{7, "seven", std::nullopt, 2, Shape::bigSquare, {{1, "a"}}};
    EXPECT_EQ(
        item.toJson().dump(),
        R"({"id":7,"name":"seven","parent_id":null,"order":2,"shape":"Big square","parts":[{"id":1,"label":"a"}]})");
    EXPECT_EQ(read<Item>(item.toJson()), item);
}

TEST(EnumTableTest, LooksUpBothWays) {
    EXPECT_EQ(kShapeTable.fromWire("Big square"), Shape::bigSquare);
    EXPECT_EQ(kShapeTable.fromWire("Big Square"), std::nullopt);
    EXPECT_EQ(kShapeTable.wire(Shape::circle), "Circle");
    EXPECT_EQ(textForm(Shape::bigSquare), "Shape.bigSquare");
    EXPECT_NE(hashOf(Shape::circle), hashOf(Shape::bigSquare));
}

} // namespace
} // namespace voqa::json
