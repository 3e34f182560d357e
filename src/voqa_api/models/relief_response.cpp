#include "voqa_api/models/relief_response.h"

namespace voqa::api {

namespace {
constexpr json::EnumEntry<PageType> kPageTypes[] = {
    {PageType::assessment, "Assessment", "assessment"},
    {PageType::prescription, "Prescription", "prescription"},
    {PageType::infographic, "Infographic", "infographic"},
};
constexpr json::EnumTable<PageType> kPageTypeTable{"PageType", kPageTypes};
} // namespace

const json::EnumTable<PageType> &voqaEnumTable(PageType) {
    return kPageTypeTable;
}

} // namespace voqa::api
