/*
 * Backs the workout builder: one controller loads the questions a user answers, and another
 * generates a workout from those answers. BuildrSessionInputController::build fetches template
 * attributes and equipment from the repository and turns them into four questions. toggleAnswer
 * rewrites the selection, and selected and selectedEquipment turn it into query parameters.
 * BuildrSessionLoadingController::build takes those parameters, waits a minimum time, resets the
 * input state and asks the repository for a workout by template id or by attributes.
 * validWorkoutBuildr compares the number of chosen answers with the number of questions.
 */
#include "voqa_components/features/workout/session_builder/providers/buildr_session_providers.h"

#include "voqa_components/persistence/module_keys.h"
#include "voqa_components/services/api_providers.h"
#include "voqa_components/services/module_clock.h"
#include "workout_repository/workout_repository.h"

#include <algorithm>

namespace voqa::workout {

namespace {

// Question ids; they are also each question's position in the list makeQuestions returns, and they
// route selected answers to query keys.
constexpr std::int64_t kDurationQuestion = 0;
constexpr std::int64_t kEquipmentQuestion = 1;
constexpr std::int64_t kAreaQuestion = 2;
constexpr std::int64_t kFocusQuestion = 3;

// One answer per text, numbered by position.
std::vector<QuestionAnswer> positionalAnswers(std::int64_t questionId,
                                              const std::vector<std::string> &texts) {
    // Each answer shows and sends its own text, starts unselected, and takes its index as id:
    // areas a, b get ids 0 and 1.
    std::vector<QuestionAnswer> answers;
    for (std::size_t i = 0; i < texts.size(); ++i)
        answers.push_back({std::int64_t(i), questionId, texts[i], texts[i], false});
    return answers;
}

WorkoutQuestion question(std::int64_t id, std::string text, std::vector<QuestionAnswer> answers,
                         bool multipleChoice, std::string type, std::string icon) {
    WorkoutQuestion q;
    q.id = id;
    q.question = std::move(text);
    q.answers = std::move(answers);
    q.multipleChoice = multipleChoice;
    q.type = std::move(type);
    q.icon = std::move(icon);
    return q;
}

std::vector<WorkoutQuestion> makeQuestions(const TemplateAttributes &attributes,
                                           const std::vector<Equipment> &equipment) {
    std::vector<QuestionAnswer> lengths;
    // A duration of 30 shows as "30 min" and sends "30"; ids are positions, as in
    // positionalAnswers.
    for (std::size_t i = 0; i < attributes.duration.size(); ++i) {
        const std::string minutes = std::to_string(attributes.duration[i]);
        lengths.push_back({std::int64_t(i), kDurationQuestion, minutes + " min", minutes, false});
    }
    std::vector<QuestionAnswer> pieces;
    // Equipment answers keep the equipment's own id, which selectedEquipment puts into the query.
    for (const Equipment &e : equipment)
        pieces.push_back({e.id, kEquipmentQuestion, e.label, e.label, false});

    const std::string areaText = "Choose what area to work on this session:";
    std::vector<WorkoutQuestion> questions;
    // Only the equipment question allows several answers; the other three are single choice.
    questions.push_back(question(kDurationQuestion, "Select the length of your session:", std::move(lengths),
                                 false, "Time", "assets/clock_icon.svg"));
    questions.push_back(question(kEquipmentQuestion, "Select the equipment available to you.",
                                 std::move(pieces), true, "Equipment", "assets/weight_icon.svg"));
    questions.push_back(question(kAreaQuestion, areaText,
                                 positionalAnswers(kAreaQuestion, attributes.areaOfBody), false, "Body Area",
                                 "assets/icon_body.svg"));
    questions.push_back(question(kFocusQuestion, areaText,
                                 positionalAnswers(kFocusQuestion, attributes.modality), false, "Focus",
                                 "assets/type_icon.svg"));
    return questions;
}

// Puts `key` unless it is there already: the first entry wins, as in a map.
void putAbsent(http::QueryParameters &into, const std::string &key, const std::string &value) {
    const bool present =
        std::any_of(into.begin(), into.end(), [&](const auto &entry) { return entry.first == key; });
    // Putting duration 30 and then duration 45 keeps only 30.
    if (!present)
        into.emplace_back(key, value);
}

// The list a state holds: its value (the previous one while reloading), its error raised again when it
// has no value, or nothing while loading for the first time.
std::vector<WorkoutQuestion> questionsOf(const state::AsyncValue<std::vector<WorkoutQuestion>> &state) {
    if (const auto *value = state.valueOrNull())
        return *value;
    if (state.hasError())
        std::rethrow_exception(state.error());
    return {};
}

} // namespace

QCoro::Task<std::vector<WorkoutQuestion>> BuildrSessionInputController::build() {
    state::Ref &r = ref();
    const state::AliveToken alive = aliveToken();
    // watch makes a change of the repository provider rebuild the questions.
    const auto attributesSource = r.watch(workoutRepositoryProvider);
    QCoro::Task<TemplateAttributes> attributesCall = attributesSource->fetchTemplateAttributes();
    const TemplateAttributes attributes = co_await attributesCall;
    // A build disposed during the first fetch stops here with an empty list and never fetches
    // equipment.
    if (!alive)
        co_return std::vector<WorkoutQuestion>{};
    const auto equipmentSource = r.watch(workoutRepositoryProvider);
    QCoro::Task<std::vector<Equipment>> equipmentCall = equipmentSource->fetchEquipment();
    const std::vector<Equipment> equipment = co_await equipmentCall;
    co_return makeQuestions(attributes, equipment);
}

std::vector<WorkoutQuestion> BuildrSessionInputController::currentQuestions() const {
    return questionsOf(state());
}

void BuildrSessionInputController::toggleAnswer(const QuestionAnswer &answer, bool multipleChoice) {
    const auto &current = state();
    // A state with an error and no value throws here, before the value check below.
    const std::vector<WorkoutQuestion> questions = questionsOf(current);
    if (!current.hasValue())
        return; // still loading for the first time: nothing to toggle
    std::vector<WorkoutQuestion> next;
    next.reserve(questions.size());
    for (const WorkoutQuestion &q : questions) {
        if (q.id != answer.questionId) {
            next.push_back(q);
            continue;
        }
        std::vector<QuestionAnswer> answers;
        std::string summary;
        for (const QuestionAnswer &a : q.answers) {
            QuestionAnswer updated = a;
            // In a single-choice question with b selected, toggling c selects c and clears b;
            // toggling b again clears it and leaves none. In a multiple-choice question only the
            // toggled answer changes.
            if (a.id == answer.id)
                updated.selected = !a.selected;
            else if (!multipleChoice)
                updated.selected = false;
            if (updated.selected)
                summary += (summary.empty() ? "" : "\n") + updated.description;
            answers.push_back(std::move(updated));
        }
        // The changed question is also collapsed.
        next.push_back(
            q.copyWith({.answers = std::move(answers), .expanded = false, .answersSelected = summary}));
    }
    // A reload keeps its kind and carries the new list.
    auto published = state::AsyncValue<std::vector<WorkoutQuestion>>::data(std::move(next));
    setState(current.isLoading() ? state::AsyncValue<std::vector<WorkoutQuestion>>::loadingFrom(
                                       published, current.isRefreshing())
                                 : std::move(published));
}

http::QueryParameters BuildrSessionInputController::selected() const {
    http::QueryParameters out;
    for (const WorkoutQuestion &q : currentQuestions()) {
        for (const QuestionAnswer &a : q.answers) {
            if (!a.selected)
                continue;
            // Equipment answers are skipped here, since selectedEquipment sends them. Keys are
            // first-wins, so a question with several selections sends only its first selected
            // answer.
            if (a.questionId == kDurationQuestion)
                putAbsent(out, "duration", a.value);
            else if (a.questionId == kAreaQuestion)
                putAbsent(out, "area_of_body", a.value);
            else if (a.questionId == kFocusQuestion)
                putAbsent(out, "modality", a.value);
        }
    }
    return out;
}

http::QueryParameters BuildrSessionInputController::selectedEquipment() const {
    http::QueryParameters out;
    const std::vector<WorkoutQuestion> questions = currentQuestions();
    const auto equipment = std::find_if(questions.begin(), questions.end(),
                                        [](const WorkoutQuestion &q) { return q.id == kEquipmentQuestion; });
    if (equipment == questions.end())
        return out;
    for (const QuestionAnswer &a : equipment->answers) {
        if (a.selected)
            putAbsent(out, "available_equipment[" + std::to_string(a.id) + "]", std::to_string(a.id));
    }
    return out;
}

bool validWorkoutBuildr(state::Ref &ref) {
    const std::vector<WorkoutQuestion> questions =
        questionsOf(ref.watch(buildrSessionInputControllerProvider));
    std::size_t selected = 0;
    for (const WorkoutQuestion &q : questions)
        selected += std::size_t(std::count_if(q.answers.begin(), q.answers.end(),
                                              [](const QuestionAnswer &a) { return a.selected; }));
    // Counts the selected answers over all questions together and compares the total with the
    // number of questions: four questions need at least four selections in all.
    return selected >= questions.size();
}

QCoro::Task<Workout> BuildrSessionLoadingController::build() {
    state::Ref &r = ref();
    const state::AliveToken alive = aliveToken();
    // watch: choosing another template rebuilds the generation.
    const std::optional<std::int64_t> templateId = r.watch(selectedWorkoutIdProvider);
    // Taken now, before the wait clears them.
    http::QueryParameters query = r.notifier(buildrSessionInputControllerProvider)->selected();
    const http::QueryParameters equipment =
        r.notifier(buildrSessionInputControllerProvider)->selectedEquipment();
    const std::string userId =
        r.select(moduleKeysManagerProvider, [](const ModuleKeys &keys) { return keys.userId; });
    // user_id goes in after the answers, and putAbsent keeps any earlier key of the same name.
    putAbsent(query, "user_id", userId);
    for (const auto &[key, value] : equipment)
        putAbsent(query, key, value);
    const auto repository = r.watch(workoutRepositoryProvider);

    // The generation takes at least kGenerationMinimumMs, measured on the module clock.
    QCoro::Task<> wait = waitOn(r.read(moduleClockProvider), kGenerationMinimumMs);
    co_await wait;
    if (!alive)
        throw state::StateError("generation superseded"); // nobody sees it: a newer build runs
    // Resets the builder's questions and their validity; the query taken above still holds this
    // request's answers.
    r.invalidate(buildrSessionInputControllerProvider);
    r.invalidate(validWorkoutBuildrProvider);

    // With a template selected, the answers are not sent; only the user id and the template id
    // are.
    if (templateId) {
        QCoro::Task<Workout> generation = repository->getWorkout(userId, *templateId);
        co_return co_await generation;
    }
    QCoro::Task<Workout> generation = repository->getWorkoutFromAttributes(std::move(query));
    co_return co_await generation;
}

} // namespace voqa::workout
