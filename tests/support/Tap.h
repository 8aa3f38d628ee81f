#pragma once

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace testsupport {

// A finger on a button or a box, as the window system delivers it.
inline void tap(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton);
}

// The button of `in` with this caption (its `nth` one), as the person finds it; null when there is none.
inline QPushButton* button(QWidget* in, const QString& caption, int nth = 0) {
    for (auto* b : in->findChildren<QPushButton*>())
        if (b->text() == caption && nth-- == 0)
            return b;
    return nullptr;
}

} // namespace testsupport
