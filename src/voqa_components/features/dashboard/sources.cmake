# The movement-health dashboard: one tile per feature the host lists.
list(APPEND VOQA_COMPONENTS_CPP features/dashboard/dashboard_page.h features/dashboard/dashboard_page.cpp)
list(APPEND VOQA_COMPONENTS_QML features/dashboard/HealthDashboardPage.qml)
