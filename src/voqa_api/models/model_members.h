#pragma once

#include "platform/json/value_model.h"

// The members every table-described model of this library shares: strict reading, ordered writing,
// hash and text form from its field table, and value equality over all fields.
#define VOQA_MODEL_MEMBERS(Type)                                                                             \
    static Type fromJson(const ::voqa::json::ObjectReader &reader) {                                         \
        return ::voqa::json::readModel<Type>(reader);                                                        \
    }                                                                                                        \
    ::voqa::json::Json toJson() const {                                                                      \
        return ::voqa::json::writeModel(*this);                                                              \
    }                                                                                                        \
    std::size_t hash() const {                                                                               \
        return ::voqa::json::hashModel(*this);                                                               \
    }                                                                                                        \
    std::string toString() const {                                                                           \
        return ::voqa::json::modelText(*this);                                                               \
    }                                                                                                        \
    bool operator==(const Type &) const = default;
