import QtQuick

Item {
    TwoModel {}
}
