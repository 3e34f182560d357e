#include "voqa_components/common_widgets/assessment/answer_widgets.h"

#include <algorithm>
#include <cmath>

#include "voqa_components/common_widgets/video_player/video_player_service.h"

namespace voqa {

void AnswerChoice::setQuestion(AssessmentQuestion *question) {
    if (m_question == question)
        return;
    m_question = question;
    emit questionChanged();
}

void AnswerChoice::setInitialValue(const QString &value) {
    if (m_initialValue == value)
        return;
    m_initialValue = value;
    if (!m_chosen) {
        m_selectedValue = value;
        emit choiceChanged();
    }
}

void AnswerChoice::choose(int row) {
    if (!m_question || row < 0 || row >= m_question->optionCount())
        return;
    const AnswerOption &option = m_question->option(row);
    m_chosen = true;
    if (m_selectedId != option.optionId || m_selectedValue != option.value) {
        m_selectedId = option.optionId;
        m_selectedValue = option.value;
        emit choiceChanged();
    }
    emit answered(option.value);
}

void AnswerChoice::expansionChanged(int row, bool isExpanded) {
    if (isExpanded)
        choose(row);
}

void DiscreteSliderValuesModel::setQuestion(AssessmentQuestion *question) {
    if (m_question || !question)
        return;
    m_question = question;
    for (int row = 0; row < question->optionCount(); ++row) {
        m_images.append(question->option(row).image);
        m_values.append(question->option(row).value);
    }
    emit questionChanged();
    emit valueChanged();
}

int DiscreteSliderValuesModel::step() const {
    return std::clamp(int(std::floor(m_value)), 1, std::max(1, maximum()));
}

QString DiscreteSliderValuesModel::image() const {
    return m_images.isEmpty() ? QString() : m_images.at(step() - 1);
}

void DiscreteSliderValuesModel::drag(double lower) {
    if (!std::isfinite(lower) || m_values.isEmpty())
        return;
    const double next = std::clamp(lower, 1.0, double(maximum()));
    if (next != m_value) {
        m_value = next;
        emit valueChanged();
    }
    emit answered(m_values.at(step() - 1));
}

VideoSliderValuesModel::~VideoSliderValuesModel() = default;

void VideoSliderValuesModel::setUrl(const QString &url) {
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
    if (started())
        inputChanged();
}

int VideoSliderValuesModel::maximum() const {
    if (!ready())
        return 0;
    return int(std::max<qint64>(0, m_controller->duration()) / 1000);
}

void VideoSliderValuesModel::rebuild() {
    if (m_opening || m_url.trimmed().isEmpty())
        return;
    m_opening = true;
    initializePlayer(m_url);
}

QCoro::Task<> VideoSliderValuesModel::initializePlayer(QString url) {
    const state::AliveToken alive = aliveToken();
    std::shared_ptr<media::VideoController> controller;
    try {
        auto service = read(videoPlayerRepositoryProvider);
        QCoro::Task<std::shared_ptr<media::VideoController>> made = service->getControllerForVideo(url);
        controller = co_await made;
        if (!alive)
            co_return; // the controller goes with the last holder
        QCoro::Task<> opening = controller->initialise();
        co_await opening;
    } catch (...) {
        co_return; // stays empty: nothing to answer on this question
    }
    if (!alive)
        co_return;
    m_controller = std::move(controller);
    m_value = 0;
    // A length learnt later (some streams tell it after the first frame) widens the slider.
    connect(m_controller.get(), &media::VideoController::durationChanged, this,
            &VideoSliderValuesModel::readyChanged);
    emit readyChanged();
    emit valueChanged();
}

void VideoSliderValuesModel::drag(double lower) {
    if (!ready() || !std::isfinite(lower))
        return;
    const double next = std::clamp(lower, 0.0, double(maximum()));
    if (next != m_value) {
        m_value = next;
        emit valueChanged();
    }
    const int seconds = int(std::floor(next));
    emit answered(QString::number(seconds));
    m_controller->seekTo(qint64(seconds) * 1000);
}

} // namespace voqa
