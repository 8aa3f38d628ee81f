#pragma once

#include <QTest>
#include <QWidget>

namespace testsupport {

// A finger on a button or a box, as the window system delivers it.
inline void tap(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace testsupport
