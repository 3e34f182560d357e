#pragma once

// The entries of the assessment list page and how they are built from the backend's data.

#include "platform/json/value_model.h"
#include "voqa_api/models/assessment.h"
#include "voqa_api/models/assessments_dimensions.h"
#include "voqa_api/models/user_assessment_value.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace voqa {

// The member assessments of a series entry, in list order. They stay in the one list the entries were
// built from and are shared by every copy of the entry, so a list of many series holds each assessment
// once. Read-only, like the entry.
class AssessmentMembers {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = api::Assessment;
        using difference_type = std::ptrdiff_t;
        using pointer = const api::Assessment *;
        using reference = const api::Assessment &;

        Iterator() = default;
        reference operator*() const { return (*m_assessments)[*m_index]; }
        pointer operator->() const { return &**this; }
        Iterator &operator++() {
            ++m_index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const Iterator &other) const { return m_index == other.m_index; }

    private:
        friend class AssessmentMembers;
        Iterator(const std::vector<api::Assessment> *assessments, const std::uint32_t *index)
            : m_assessments(assessments), m_index(index) {}
        const std::vector<api::Assessment> *m_assessments = nullptr;
        const std::uint32_t *m_index = nullptr;
    };

    // The assessments a list holds, and which of them belong to which series: a run of `order` per series;
    // and the series its entries were made for, whose texts those entries show.
    struct Store {
        std::vector<api::Assessment> assessments;
        std::vector<std::uint32_t> order;
        std::vector<api::AssessmentSerie> series;
    };

    AssessmentMembers() = default;
    // Members of their own, all of `assessments` in order.
    AssessmentMembers(std::vector<api::Assessment> assessments);
    AssessmentMembers(std::initializer_list<api::Assessment> assessments)
        : AssessmentMembers(std::vector<api::Assessment>(assessments)) {}
    // The run [first, first + count) of `store->order`.
    AssessmentMembers(std::shared_ptr<const Store> store, std::size_t first, std::size_t count);

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const api::Assessment &operator[](std::size_t i) const { return m_store->assessments[index(i)]; }
    const api::Assessment &front() const { return (*this)[0]; }
    Iterator begin() const { return {m_store ? &m_store->assessments : nullptr, indices()}; }
    Iterator end() const { return {m_store ? &m_store->assessments : nullptr, indices() + m_count}; }
    // A copy of the members, for a holder that outlives the list.
    std::vector<api::Assessment> toVector() const { return {begin(), end()}; }
    // "[Assessment(...), ...]", the text form of a list.
    std::string toString() const;

private:
    const std::uint32_t *indices() const { return m_store ? m_store->order.data() + m_first : nullptr; }
    std::size_t index(std::size_t i) const { return m_store->order[m_first + i]; }

    std::shared_ptr<const Store> m_store;
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};

// A text an entry shows: a view into what the entry's `source` holds (see `heldBy`), or a literal. There is
// no way to make one from a string that could be gone before the entry.
class EntryText {
public:
    constexpr EntryText() = default;
    template <std::size_t N> constexpr EntryText(const char (&literal)[N]) : m_text(literal, N - 1) {}
    // `text` must be held by the source of every entry that shows it.
    static EntryText heldBy(const std::string &text) { return EntryText(std::string_view(text)); }

    operator std::string_view() const { return m_text; }
    std::string_view view() const { return m_text; }
    const char *data() const { return m_text.data(); }
    std::size_t size() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }

    friend bool operator==(const EntryText &a, const EntryText &b) { return a.m_text == b.m_text; }
    friend bool operator==(const EntryText &a, std::string_view b) { return a.m_text == b; }
    template <std::size_t N> friend bool operator==(const EntryText &a, const char (&b)[N]) {
        return a.m_text == std::string_view(b, N - 1);
    }
    friend std::ostream &operator<<(std::ostream &out, const EntryText &text) { return out << text.m_text; }

private:
    explicit constexpr EntryText(std::string_view text) : m_text(text) {}
    std::string_view m_text;
};

// One entry of the list: a series (seriesId set) or a single assessment (assessmentId set). Its texts are
// views into the list it was built from, which `source` keeps alive in every copy of the entry, so a list
// of many entries copies no text.
struct AssessmentInfo {
    std::int64_t id = 0;
    EntryText name;
    std::int64_t order = 0;
    EntryText description;
    EntryText thumbnailUrl;
    bool completed = false;
    std::optional<std::int64_t> seriesId;
    std::optional<std::int64_t> assessmentId;
    AssessmentMembers assessments; // a series' members
    std::shared_ptr<const AssessmentMembers::Store> source;

    static AssessmentInfo fromSeries(const api::AssessmentSerie &series, AssessmentMembers members);
    static AssessmentInfo fromAssessment(const api::Assessment &assessment);

    bool isSeries() const { return seriesId.has_value(); }
    bool isSingleAssessment() const { return assessmentId.has_value(); }

    static constexpr std::string_view typeName = "AssessmentInfo";
    static constexpr auto fields() {
        using T = AssessmentInfo;
        return std::tuple{json::localField("id", &T::id),
                          json::localField("name", &T::name),
                          json::localField("order", &T::order),
                          json::localField("description", &T::description),
                          json::localField("thumbnailUrl", &T::thumbnailUrl),
                          json::localField("completed", &T::completed),
                          json::localField("seriesId", &T::seriesId),
                          json::localField("assessmentId", &T::assessmentId),
                          json::shownField("assessments", &T::assessments)};
    }
    bool operator==(const AssessmentInfo &other) const { return json::modelEquals(*this, other); }
    std::size_t hash() const { return json::hashModel(*this); }
    std::string toString() const { return json::modelText(*this); }
};

// A category of the list (the backend's category model has the same name in voqa::api).
struct AssessmentCategory {
    std::int64_t id = 0;
    std::string name;
    std::int64_t order = 0;
    std::vector<AssessmentInfo> assessmentInfos{};

    static constexpr std::string_view typeName = "AssessmentCategory";
    static constexpr auto fields() {
        using T = AssessmentCategory;
        return std::tuple{json::localField("id", &T::id), json::localField("name", &T::name),
                          json::localField("order", &T::order),
                          json::localField("assessmentInfos", &T::assessmentInfos)};
    }
    bool operator==(const AssessmentCategory &) const = default;
    std::size_t hash() const { return json::hashModel(*this); }
    std::string toString() const { return json::modelText(*this); }
};

using voqa::operator<<;

// The assessments in order, each copied with `completed` true exactly when some value names its id.
std::vector<api::Assessment> markCompleted(std::vector<api::Assessment> assessments,
                                           const std::vector<api::UserAssessmentValue> &values);

// The list page's categories, in server order:
// - no categories: one category (0, "", 0) with every assessment as a single entry;
// - a category with series: one entry per series, its members the assessments of that series id;
// - a category without series: every assessment that has a thumbnail, as a single entry.
// Runs in time linear in the assessments plus the entries built; series share the given assessments
// (kept once, see AssessmentMembers) instead of copying them.
std::vector<AssessmentCategory>
groupAssessmentCategories(std::vector<api::Assessment> assessments,
                          const std::vector<api::AssessmentCategory> &categories);

// groupAssessmentCategories(markCompleted(assessments, values), categories), in one pass over the
// assessments.
std::vector<AssessmentCategory>
groupAssessmentCategories(std::vector<api::Assessment> assessments,
                          const std::vector<api::UserAssessmentValue> &values,
                          const std::vector<api::AssessmentCategory> &categories);

} // namespace voqa
