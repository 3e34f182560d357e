list(APPEND VOQA_COMPONENTS_CPP features/directory/directory_page.h features/directory/directory_page.cpp)
list(APPEND VOQA_COMPONENTS_QML features/directory/DirectoryPage.qml)
