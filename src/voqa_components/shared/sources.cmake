# Code more than one feature uses; it includes no feature.
list(APPEND VOQA_COMPONENTS_CPP shared/user_list_fetch.h)
