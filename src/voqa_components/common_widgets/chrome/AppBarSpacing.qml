import QtQuick

Item {
    width: 0
    height: 91
}
