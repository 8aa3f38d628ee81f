/*
 * Lays out the frame that derived dialogs fill through content(), and works out the header and the
 * rights each time the dialog is shown. That waits for the show event because a derived dialog
 * sets its caption and adds its data widgets after this constructor has run. The caption matters
 * beyond display: it is the form name under which the rights are looked up.
 */
#include "TFSimple.h"

#include "AppContext.h"
#include "Messages.h"
#include "Parameters.h"
#include "Rights.h"
#include "TFHelp.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fwui {

TFSimple::TFSimple(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Dialog");
    auto* layout = new QVBoxLayout(this);
    m_header = new QLabel(this);
    QFont font = m_header->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    m_header->setFont(font);
    layout->addWidget(m_header);
    m_content = new QWidget(this);
    layout->addWidget(m_content, 1);
    auto* buttons = new QHBoxLayout;
    BtnPost = new QPushButton("&Kaydet", this);
    BtnVazgec = new QPushButton("&Vazgeç", this);
    BtnHelp = new QPushButton("&Help", this);
    for (QPushButton* b : {BtnPost, BtnVazgec, BtnHelp}) {
        b->setMinimumHeight(48);
        // Otherwise QDialog would make one of these its default button, and an Enter passed on
        // from a grid would press it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(BtnPost, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject);
    // The object name is read at the click, so a name given after construction still finds its
    // help.
    connect(BtnHelp, &QPushButton::clicked, this, [this] { TFHelp::showFor(objectName(), this); });
}

void TFSimple::markData(QWidget* widget) {
    widget->setProperty("duvoData", true);
}

bool TFSimple::isData(const QWidget* widget) {
    // A property that was never set reads as false, so applyRights leaves unmarked widgets alone.
    return widget->property("duvoData").toBool();
}

void TFSimple::showEvent(QShowEvent* event) {
    m_header->setText(windowTitle());
    applyRights();
    if (fw::ReadParam("Sistem", "Form Adı Kaydet Modu", "0") != "0")
        fw::Rights::recordFormNameAlways(windowTitle());
    QDialog::showEvent(event);
}

void TFSimple::applyRights() {
    // This return leaves every widget in the state it already had; it does not enable anything
    // again.
    if (fw::ReadParam("Sipmle Formlar", "Yetkilendirme", "0") != "1" || !fw::App().SecurityOn)
        return;
    const QString group = fw::App().UserGroup, caption = windowTitle();
    fw::SetStatusText("User : " + group + "    Form : " + caption + "  ve  " + caption + " Menu ", 0);
    const bool allowed = fw::Rights::CanSave(group, caption);
    BtnPost->setEnabled(allowed);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!isData(w))
            continue;
        // A view stays enabled and only loses its edit triggers, so its rows can still be scrolled
        // and selected without the right to save.
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            view->setEditTriggers(allowed
                                      ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
        else
            w->setEnabled(allowed);
    }
}

void TFSimple::keyPressEvent(QKeyEvent* event) {
    // Enter moves on to the next field, except in a grid.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QAbstractItemView*>(focusWidget()) && focusWidget() != BtnPost &&
        focusWidget() != BtnVazgec) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace fwui
