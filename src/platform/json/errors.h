#pragma once

#include <stdexcept>
#include <string>

namespace voqa {

// Text that does not have the expected format (a date-time, a URI).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A JSON document that does not have the shape a model expects. `path` names the member that failed
// (for example `result[3].id`); it is empty when the document itself is at fault.
class JsonReadError : public std::runtime_error {
public:
    enum class Kind {
        Type,   // missing, null or of another JSON type
        Format, // right JSON type, unreadable content (bad date-time text, text that is not JSON)
    };

    JsonReadError(Kind kind, std::string path, std::string detail);

    Kind kind() const noexcept { return m_kind; }
    const std::string &path() const noexcept { return m_path; }
    const std::string &detail() const noexcept { return m_detail; }

private:
    Kind m_kind;
    std::string m_path;
    std::string m_detail;
};

} // namespace voqa
