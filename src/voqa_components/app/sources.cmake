list(APPEND VOQA_COMPONENTS_CPP
    app/start_routes.h app/start_routes.cpp
    app/app_model.h app/app_model.cpp)
list(APPEND VOQA_COMPONENTS_QML app/MyApp.qml)
