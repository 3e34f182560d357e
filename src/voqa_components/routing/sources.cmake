# Routing: page routes by QML file name, the main pages' routes and where view models find their
# navigator. It sits below the features and the chrome, which reach each other's pages only through it.
list(APPEND VOQA_COMPONENTS_CPP
    routing/page_route.h routing/page_route.cpp
    routing/feature_routes.h routing/feature_routes.cpp
    routing/navigator_provider.h routing/navigator_provider.cpp)
