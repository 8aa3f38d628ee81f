#pragma once

#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace formsui {

// "PCForms": the main screen's strip of the standard forms open beside it (when forms open as tabs).
// A tab carries its form's name; choosing it brings the form forward (restored when minimised), and a
// tab whose form is gone is dropped. The main screen places one; forms find it through current().
class FormTabs : public QTabBar {
    Q_OBJECT
public:
    explicit FormTabs(QWidget* parent = nullptr);
    ~FormTabs() override;
    static FormTabs* current();

    void addForm(QWidget* form);
    // Brings an open form of this name forward; false when none is open.
    bool activate(const QString& name);
    void removeForm(const QString& name);
    // The tab of this form, when it is the one the tab carries (a second instance never takes it away).
    void removeForm(QWidget* form);
    QWidget* form(const QString& name) const;

private:
    void choose(int index);
    int indexOf(const QString& name) const;
    QHash<QString, QPointer<QWidget>> m_forms;
};

} // namespace formsui
