/*
 * Keeps one tab per form name, with the name in the tab's data and a guarded pointer to the window
 * in m_forms. Forms enter through addForm and leave when they are destroyed or removed by a
 * caller. The strip doesn't own the forms and is hidden while it has no tabs.
 */
#include "FormTabs.h"

#include <QWidget>

namespace formsui {

namespace {
FormTabs* g_current = nullptr;
}

FormTabs::FormTabs(QWidget* parent) : QTabBar(parent) {
    setObjectName("PCForms");
    setShape(QTabBar::RoundedSouth);
    setFixedHeight(25);
    setDrawBase(false);
    setExpanding(false);
    setVisible(false);
    g_current = this;
    // tabBarClicked reacts to the user alone, so the setCurrentIndex calls in addForm and activate
    // don't come back into choose. It also fires for the tab that is already current, which brings
    // a covered form forward again.
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) { choose(index); });
}

FormTabs::~FormTabs() {
    // A later strip may have taken over as current, and destroying an older one must not clear it.
    if (g_current == this)
        g_current = nullptr;
}

FormTabs* FormTabs::current() {
    return g_current;
}

int FormTabs::indexOf(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toString() == name)
            return i;
    return -1;
}

QWidget* FormTabs::form(const QString& name) const {
    return m_forms.value(name).data();
}

void FormTabs::addForm(QWidget* form) {
    const QString name = form->objectName();
    // A second form of the same name reuses the tab, and only the pointer below is replaced.
    if (indexOf(name) < 0) {
        const int i = addTab(form->windowTitle());
        setTabData(i, name);
    }
    m_forms.insert(name, form);
    connect(form, &QObject::destroyed, this, [this, name] {
        // Qt clears guarded pointers before it emits destroyed, so a null here means the tab's own
        // form went away. If a newer form of that name took its place, the pointer is still set
        // and the tab stays.
        if (!m_forms.value(name))
            removeForm(name);
    });
    setCurrentIndex(indexOf(name));
    setVisible(true);
}

bool FormTabs::activate(const QString& name) {
    QWidget* f = form(name);
    if (!f) {
        removeForm(name);
        return false;
    }
    if (f->isMinimized())
        f->showNormal();
    f->show();
    f->raise();
    f->activateWindow();
    setCurrentIndex(indexOf(name));
    return true;
}

void FormTabs::removeForm(const QString& name) {
    const int i = indexOf(name);
    if (i >= 0)
        removeTab(i);
    m_forms.remove(name);
    setVisible(count() > 0);
}

void FormTabs::removeForm(QWidget* form) {
    const QString name = form->objectName();
    QWidget* carried = m_forms.value(name).data();
    // Also drops a tab whose form is already gone, but leaves one that carries another live form
    // of the same name.
    if (carried == form || (!carried && indexOf(name) >= 0))
        removeForm(name);
}

void FormTabs::choose(int index) {
    // Qt reports -1 for a click beside the tabs.
    if (index < 0)
        return;
    const QString name = tabData(index).toString();
    if (!activate(name))
        return; // its form is gone: the tab went with it
}

} // namespace formsui
