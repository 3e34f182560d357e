#include "platform/json/value_helpers.h"

#include <gtest/gtest.h>

namespace voqa {
namespace {

struct Pair {
    std::int64_t a = 0;
    std::optional<std::string> b;
    std::vector<std::int64_t> c;
    std::size_t hash() const { return hashFields("Pair", a, b, c); }
    std::string toString() const { return TextForm("Pair").field("a", a).field("b", b).field("c", c).str(); }
    bool operator==(const Pair &) const = default;
};

struct Twin {
    std::int64_t a = 0;
    std::optional<std::string> b;
    std::vector<std::int64_t> c;
    std::size_t hash() const { return hashFields("Twin", a, b, c); }
};

TEST(TextFormTest, NamesTheTypeAndEveryField) {
    EXPECT_EQ((Pair{1, std::nullopt, {}}).toString(), "Pair(a: 1, b: null, c: [])");
    EXPECT_EQ((Pair{-3, "x y", {1, 2, 3}}).toString(), "Pair(a: -3, b: x y, c: [1, 2, 3])");
    const std::vector<Pair> nested{{1, "p", {}}, {2, std::nullopt, {4}}};
    EXPECT_EQ(textForm(nested), "[Pair(a: 1, b: p, c: []), Pair(a: 2, b: null, c: [4])]");
    EXPECT_EQ(textForm(true), "true");
    EXPECT_EQ(textForm(std::optional<bool>(false)), "false");
    EXPECT_EQ(textForm(std::map<std::string, std::int64_t>{{"b", 2}, {"a", 1}}), "{a: 1, b: 2}");
    EXPECT_EQ(textForm(json::parse(R"({"k":[1,2.5,"t",null,{"z":false}]})")),
              "{k: [1, 2.5, t, null, {z: false}]}");
}

TEST(TextFormTest, DoublesReadLikeTheirShortestForm) {
    const std::pair<double, const char *> cases[] = {{5.0, "5.0"},
                                                     {0.1, "0.1"},
                                                     {-2.5, "-2.5"},
                                                     {1e20, "100000000000000000000.0"},
                                                     {1e21, "1e+21"},
                                                     {1.5e22, "1.5e+22"},
                                                     {1e-6, "0.000001"},
                                                     {1e-7, "1e-7"},
                                                     {1.25e-7, "1.25e-7"},
                                                     {123.456, "123.456"},
                                                     {0.0, "0.0"},
                                                     {-0.0, "-0.0"},
                                                     {std::numeric_limits<double>::quiet_NaN(), "NaN"},
                                                     {std::numeric_limits<double>::infinity(), "Infinity"},
                                                     {-std::numeric_limits<double>::infinity(), "-Infinity"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(doubleText(value), text) << text;
}

TEST(HashTest, EqualValuesHashAlikeAndFieldsMatter) {
    const Pair p{1, "x", {1, 2}};
    EXPECT_EQ(p.hash(), (Pair{1, "x", {1, 2}}).hash());
    EXPECT_NE(p.hash(), (Pair{1, "x", {2, 1}}).hash());
    EXPECT_NE(p.hash(), (Pair{1, std::nullopt, {1, 2}}).hash());
    EXPECT_NE(p.hash(), (Pair{1, "", {1, 2}}).hash());
    EXPECT_NE(p.hash(), (Pair{2, "x", {1, 2}}).hash());
    EXPECT_NE(p.hash(), (Twin{1, "x", {1, 2}}).hash()) << "the type takes part";
    EXPECT_NE(hashOf(std::vector<std::vector<std::int64_t>>{{1}, {}}),
              hashOf(std::vector<std::vector<std::int64_t>>{{}, {1}}));
    EXPECT_EQ(ValueHash{}(p), p.hash());
}

struct DeepCase {
    const char *a;
    const char *b;
    bool equal;
};

TEST(DeepEqualsTest, ComparesObjectsByKeyAndArraysInOrder) {
    const DeepCase cases[] = {
        {R"({"a":1,"b":[1,2]})", R"({"b":[1,2],"a":1})", true},
        {R"({"a":1,"b":[1,2]})", R"({"a":1,"b":[2,1]})", false},
        {R"({"a":{"x":"1","y":"2"}})", R"({"a":{"y":"2","x":"1"}})", true},
        {R"({"a":1})", R"({"a":1,"b":null})", false},
        {R"({"a":null})", R"({"b":null})", false},
        {R"(5)", R"(5.0)", true},
        {R"(5)", R"(5.5)", false},
        {R"(-1)", R"(18446744073709551615)", false},
        {R"("5")", R"(5)", false},
        {R"(true)", R"(1)", false},
        {R"([])", R"({})", false},
        {R"([{"a":[{"b":"c"}]}])", R"([{"a":[{"b":"c"}]}])", true},
        {R"([{"a":[{"b":"c"}]}])", R"([{"a":[{"b":"d"}]}])", false},
    };
    for (const auto &c : cases) {
        const auto a = json::parse(c.a);
        const auto b = json::parse(c.b);
        EXPECT_EQ(json::deepEquals(a, b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(json::deepEquals(b, a), c.equal) << c.b << " vs " << c.a;
        if (c.equal) {
            EXPECT_EQ(json::deepHash(a), json::deepHash(b)) << c.a;
        }
    }
    EXPECT_NE(json::deepHash(json::parse(R"({"a":"1","b":"2"})")),
              json::deepHash(json::parse(R"({"a":"2","b":"1"})")));
}

} // namespace
} // namespace voqa
