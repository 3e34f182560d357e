#pragma once

#include "platform/json/enum_table.h"

#include <string>

namespace voqa {

// Corner radii (all four corners circular) used by every screen.
inline constexpr double kSmallBorderRadiusCircular = 10;
inline constexpr double kMediumBorderRadiusCircular = 20;
inline constexpr double kBigBorderRadiusCircular = 50;

enum class FormSubmissionStatus { initial, inProgress, success, failure };

// Never on the wire; the table gives states their text forms.
const json::EnumTable<FormSubmissionStatus> &voqaEnumTable(FormSubmissionStatus);
std::string toString(FormSubmissionStatus status);

} // namespace voqa
