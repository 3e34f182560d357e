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

// Builds the document as the library's own builder does (a repeated key keeps its first place and takes
// the last value), with two differences: a document nesting deeper than kMaxJsonDepth is refused as soon as
// the parser gets there, and each array and object is made at its final size once it is closed (its
// members wait in shared scratch lists meanwhile) instead of growing one member at a time.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json &root) : m_root(root) {}

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string &) { return add(Json(value)); }
    // Copied, not moved: the parser keeps reusing its text buffer, which has grown to fit.
    bool string(std::string &value) { return add(Json(value)); }
    bool binary(Json::binary_t &value) { return add(Json(std::move(value))); }

    bool start_object(std::size_t) { return open(); }
    bool key(std::string &key) {
        m_keys.push_back(key);
        return true;
    }
    bool end_object() {
        const Frame frame = close();
        Json object(Json::value_t::object);
        auto &members = object.get_ref<Json::object_t &>();
        members.reserve(m_values.size() - frame.firstValue);
        for (std::size_t i = frame.firstValue, k = frame.firstKey; i < m_values.size(); ++i, ++k) {
            auto [at, added] = members.emplace(std::move(m_keys[k]), std::move(m_values[i]));
            if (!added)
                at->second = std::move(m_values[i]);
        }
        m_values.resize(frame.firstValue);
        m_keys.resize(frame.firstKey);
        return add(std::move(object));
    }

    bool start_array(std::size_t) { return open(); }
    bool end_array() {
        const Frame frame = close();
        Json array(Json::value_t::array);
        auto &items = array.get_ref<Json::array_t &>();
        items.reserve(m_values.size() - frame.firstValue);
        for (std::size_t i = frame.firstValue; i < m_values.size(); ++i)
            items.push_back(std::move(m_values[i]));
        m_values.resize(frame.firstValue);
        return add(std::move(array));
    }

    template <class Exception> bool parse_error(std::size_t, const std::string &, const Exception &error) {
        throw error;
    }

private:
    struct Frame {
        std::size_t firstValue;
        std::size_t firstKey;
    };

    bool add(Json &&value) {
        if (m_open.empty())
            m_root = std::move(value);
        else
            m_values.push_back(std::move(value));
        return true;
    }
    bool open() {
        if (m_open.size() >= std::size_t(kMaxJsonDepth))
            throw JsonReadError(JsonReadError::Kind::Format, {},
                                "not JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        m_open.push_back({m_values.size(), m_keys.size()});
        return true;
    }
    Frame close() {
        const Frame frame = m_open.back();
        m_open.pop_back();
        return frame;
    }

    Json &m_root;
    std::vector<Frame> m_open;
    std::vector<Json> m_values;
    std::vector<std::string> m_keys;
};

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
    Json document;
    try {
        DocumentBuilder builder(document);
        Json::sax_parse(text, &builder);
    } catch (const Json::exception &error) {
        // The library quotes the bytes it stopped at, which may be part of a UTF-8 sequence.
        const std::string_view what = error.what();
        throw JsonReadError(JsonReadError::Kind::Format, {},
                            "not JSON: " +
                                QString::fromUtf8(what.data(), qsizetype(what.size())).toStdString());
    }
    return document;
}

} // namespace json
} // namespace voqa
