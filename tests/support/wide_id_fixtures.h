#pragma once

// The sandbox's built-in fixtures with some entries renumbered above 2^32, as the backend's 64-bit ids
// may be: an id narrowed anywhere on its way from the host or a list to a request asks for another
// entry, or for none.

#include "sandbox_backend/sandbox_backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace voqa::test::wide {

inline constexpr qint64 kTwoSided = 5'000'000'106;   // "Hip Internal Rotation", followed by kDropDown
inline constexpr qint64 kDropDown = 5'000'000'107;   // "Overhead Reach"
inline constexpr qint64 kSeries = 5'000'000'002;     // "Lower Body Screen"
inline constexpr qint64 kRelief = 5'000'000'001;     // "Lower back relief"
inline constexpr qint64 kReliefPain = 5'000'000'110; // the relief's first node
inline constexpr qint64 kChildsPose = 5'000'000'313; // in the relief, the prescriptions and the templates
inline constexpr qint64 kTemplate = 5'000'000'041;   // "Morning Mobility Flow"

using Json = nlohmann::ordered_json;

// Every integer `from` inside `node` that is the value of a member named in `keys`, or an element of its
// array, becomes `to`. Throws when there is none, so a fixture that changed shape fails loudly.
inline void renumber(Json &node, const std::set<std::string> &keys, qint64 from, qint64 to) {
    int changed = 0;
    std::function<void(Json &)> walk = [&](Json &value) {
        if (value.is_array()) {
            for (Json &element : value)
                walk(element);
            return;
        }
        if (!value.is_object())
            return;
        for (auto &[key, member] : value.items()) {
            if (keys.count(key)) {
                if (member.is_number_integer() && member.get<qint64>() == from) {
                    member = to;
                    ++changed;
                }
                if (member.is_array())
                    for (Json &element : member)
                        if (element.is_number_integer() && element.get<qint64>() == from) {
                            element = to;
                            ++changed;
                        }
            }
            walk(member);
        }
    };
    walk(node);
    if (changed == 0)
        throw std::runtime_error("no id " + std::to_string(from) + " to renumber");
}

// The folder of the renumbered fixtures, made once per test program.
inline QString fixturesDir() {
    static QTemporaryDir folder;
    static const bool made = [] {
        const QDir builtIn(sandbox::SandboxBackend::builtInFixturesDir());
        std::map<QString, Json> files;
        for (const QString &name : builtIn.entryList(QDir::Files)) {
            QFile file(builtIn.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read fixture " + name.toStdString());
            files[name] = Json::parse(file.readAll().toStdString());
        }
        const std::set<std::string> assessmentKeys{"id", "assessment_id", "primary_assessment_id"};
        for (auto [from, to] : {std::pair{106, kTwoSided}, {107, kDropDown}, {110, kReliefPain}})
            renumber(files["assessments.json"], assessmentKeys, from, to);
        renumber(files["assessment_values.json"], {"assessment_id"}, 107, kDropDown);
        renumber(files["assessments.json"], {"assessment_series_id"}, 2, kSeries);
        Json &dimensions = files["assessments_dimensions.json"];
        renumber(dimensions["assessment_series"], {"id"}, 2, kSeries);
        for (Json &category : dimensions["assessment_categories"])
            if (category["assessment_series"].size() > 1)
                renumber(category["assessment_series"], {"id"}, 2, kSeries);
        Json &reliefs = files["reliefs.json"];
        if (reliefs[0]["id"] != 1)
            throw std::runtime_error("the first relief is not relief 1");
        renumber(reliefs, {"id"}, 106, kTwoSided); // a node's page; node ids stay small
        renumber(reliefs, {"id"}, 110, kReliefPain);
        renumber(reliefs, {"id"}, 313, kChildsPose);
        reliefs[0]["id"] = kRelief;
        renumber(files["exercises.json"], {"id"}, 313, kChildsPose);
        renumber(files["body_segments.json"], {"exercise_ids"}, 313, kChildsPose);
        renumber(files["workout_templates.json"], {"exercise_id"}, 313, kChildsPose);
        renumber(files["workout_templates.json"], {"id"}, 41, kTemplate);
        for (const auto &[name, json] : files) {
            QFile file(QDir(folder.path()).filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(json.dump(2))) < 0)
                throw std::runtime_error("cannot write fixture " + name.toStdString());
        }
        return true;
    }();
    return made ? folder.path() : QString();
}

} // namespace voqa::test::wide
