/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 *
 * Example slideshow of the default branding: a few slides that change every
 * five seconds. With slideshowAPI 2 the installer calls onActivate() when
 * installing starts and onLeave() when it ends; with slideshowAPI 1 the file
 * is loaded when installing starts and the slides run at once.
 */

import QtQuick 2.5

Item {
    id: presentation

    property int currentSlide: 0
    property var texts: [
        qsTr( "Thank you for choosing this system." ),
        qsTr( "Your programs and settings are being installed." ),
        qsTr( "This will take a few minutes." )
    ]

    function onActivate() {
        currentSlide = 0;
        advance.start();
    }

    function onLeave() {
        advance.stop();
    }

    Rectangle {
        anchors.fill: parent
        color: "#263238"
    }

    Image {
        id: picture
        source: "welcome.svg"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: parent.height / 10
        width: parent.width * 0.6
        height: parent.height * 0.5
        fillMode: Image.PreserveAspectFit
        sourceSize.width: width
        sourceSize.height: height
    }

    Text {
        anchors.top: picture.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width * 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "#eceff1"
        font.pointSize: 16
        text: presentation.texts[presentation.currentSlide]
    }

    Timer {
        id: advance
        interval: 5000
        repeat: true
        // Interface 1 never calls onActivate(): run from the start there.
        running: true
        onTriggered: presentation.currentSlide = ( presentation.currentSlide + 1 ) % presentation.texts.length
    }
}
