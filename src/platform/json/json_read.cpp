#include "platform/json/json_read.h"

#include <QString>

#include <cctype>

namespace voqa {

JsonReadError::JsonReadError(Kind kind, std::string path, std::string detail)
    : std::runtime_error(path.empty() ? detail : "key " + path + ": " + detail), m_kind(kind),
      m_path(std::move(path)), m_detail(std::move(detail)) {}

namespace json {

namespace {

bool isIdentifier(std::string_view key) {
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key.front())))
        return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// Whether arrays and objects nest deeper than `limit` anywhere in the text; brackets inside strings do
// not count. One pass, and it stops at the first level too many.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > limit)
            return true;
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

} // namespace

std::string PathNode::render() const {
    std::vector<const PathNode *> chain;
    for (const PathNode *node = this; node && node->m_parent; node = node->m_parent)
        chain.push_back(node);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const PathNode &node = **it;
        if (node.m_isIndex) {
            out += '[';
            out += std::to_string(node.m_index);
            out += ']';
        } else if (isIdentifier(node.m_key)) {
            if (!out.empty())
                out += '.';
            out += node.m_key;
        } else {
            out += "[";
            out += Json(std::string(node.m_key)).dump();
            out += "]";
        }
    }
    return out;
}

std::string_view typeName(const Json &value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "double";
    case Json::value_t::string:
        return "string";
    case Json::value_t::array:
        return "array";
    case Json::value_t::object:
        return "object";
    case Json::value_t::binary:
        return "binary";
    case Json::value_t::discarded:
        break;
    }
    return "invalid value";
}

void failType(const PathNode &at, std::string_view expected, const Json &got) {
    throw JsonReadError(JsonReadError::Kind::Type, at.render(),
                        "expected " + std::string(expected) + ", got " + std::string(typeName(got)));
}

void failFormat(const PathNode &at, std::string detail) {
    throw JsonReadError(JsonReadError::Kind::Format, at.render(), std::move(detail));
}

void failMissing(const PathNode &at) {
    throw JsonReadError(JsonReadError::Kind::Type, at.render(), "required value is missing");
}

ObjectReader::ObjectReader(const Json &value, const PathNode &at) : m_value(value), m_path(at) {
    if (!value.is_object())
        json::failType(at, "object", value);
}

ObjectReader::ObjectReader(Json &value, const PathNode &at, TakeValues) : ObjectReader(value, at) {
    m_takes = true;
}

const Json *ObjectReader::find(std::string_view key) const {
    // An ordered object is a vector of members: scan it once, from where the last key was found.
    const auto &members = m_value.get_ref<const Json::object_t &>();
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = (m_nextMember + i) % count;
        const auto &[name, member] = *(members.begin() + std::ptrdiff_t(at));
        if (name == key) {
            m_nextMember = at + 1;
            return member.is_null() ? nullptr : &member;
        }
    }
    return nullptr;
}

bool ObjectReader::has(std::string_view key) const {
    for (const auto &member : m_value.get_ref<const Json::object_t &>())
        if (member.first == key)
            return true;
    return false;
}

void ObjectReader::failType(std::string_view key, std::string_view expected, const Json &got) const {
    const PathNode at(m_path, key);
    json::failType(at, expected, got);
}

void ObjectReader::failFormat(std::string_view key, std::string detail) const {
    const PathNode at(m_path, key);
    json::failFormat(at, std::move(detail));
}

Json parse(std::string_view text) {
    if (nestsDeeperThan(text, kMaxJsonDepth))
        throw JsonReadError(JsonReadError::Kind::Format, {},
                            "not JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return Json::parse(text);
    } catch (const Json::exception &error) {
        // The library quotes the bytes it stopped at, which may be part of a UTF-8 sequence.
        const std::string_view what = error.what();
        throw JsonReadError(JsonReadError::Kind::Format, {},
                            "not JSON: " +
                                QString::fromUtf8(what.data(), qsizetype(what.size())).toStdString());
    }
}

} // namespace json
} // namespace voqa
