/*
 * Signs a waiter in at the terminal with a department code, a waiter code and a card code. The
 * text fields hold what ok() hands to signIn(); combo boxes and pickers write codes into them, and
 * syncList() moves each combo box to match its field. fillWaiters() loads the waiters for the
 * department in the field. run() shows the dialog modally and returns true when ok() accepted it,
 * false when it was rejected.
 */
#include "TFTSLogin.h"

#include "Guarded.h"
#include "Messages.h"
#include "NumericPad.h"
#include "TouchButtons.h"
#include "TouchPicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace posui {

using namespace fwui; // the touch widgets

using pos::LoginChoice;
using pos::TerminalLogin;

namespace {

QList<TouchPicker::Entry> entries(const QList<LoginChoice>& list) {
    QList<TouchPicker::Entry> e;
    for (const LoginChoice& c : list)
        e << TouchPicker::Entry{c.code, c.name};
    return e;
}

QLineEdit* field(QWidget* parent, const QString& name) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setMinimumHeight(48);
    QFont font = f->font();
    font.setPointSize(16);
    f->setFont(font);
    return f;
}

QComboBox* list(QWidget* parent) {
    auto* l = new QComboBox(parent);
    l->setMinimumHeight(48);
    // The minimum height above sizes the closed box; the rows of the opened list need this rule of
    // their own.
    l->setStyleSheet("QComboBox QAbstractItemView::item { min-height: 48px; }");
    return l;
}

} // namespace

TFTSLogin::TFTSLogin(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Sisteme Giris");
    setObjectName("TFTSLogin");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_department = field(this, "department");
    m_departmentList = list(this);
    m_waiter = field(this, "waiter");
    m_waiterList = list(this);
    m_card = field(this, "card");
    m_card->setEchoMode(QLineEdit::Password);
    form->addWidget(new QLabel("Departmant", this), 0, 0);
    form->addWidget(m_department, 0, 1);
    form->addWidget(m_departmentList, 0, 2);
    form->addWidget(new QLabel("User", this), 1, 0);
    form->addWidget(m_waiter, 1, 1);
    form->addWidget(m_waiterList, 1, 2);
    form->addWidget(new QLabel("Password", this), 2, 0);
    form->addWidget(m_card, 2, 1, 1, 2);
    form->setColumnStretch(2, 1);
    layout->addLayout(form);
    m_status = new QLabel(this);
    m_status->setObjectName("status");
    m_status->setStyleSheet("color: #b00000; font-weight: bold; font-size: 16pt;");
    layout->addWidget(m_status);
    m_pad = new NumericPad({"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "00", "Sil"}, 3, this);
    m_pad->setFallback(m_card);
    layout->addWidget(m_pad);
    // "Sil" acts on the card field even while another field has the focus; digits and "00" go
    // through typeInto().
    connect(m_pad, &NumericPad::pressed, this, [this](const QString& key) {
        if (key == "Sil")
            m_card->clear(); // "Sil" clears the card code
        else
            m_pad->typeInto(key);
    });
    layout->addLayout(fwui::TouchButtons::row(this, {{"Departman Seç",
                                                      [this] {
                                                          // The hook is looked up at the click, so it can be
                                                          // assigned further down or replaced later. An empty
                                                          // code means no choice and leaves the field as it
                                                          // is.
                                                          const QString code = PickDepartment(m_departments);
                                                          if (!code.isEmpty())
                                                              m_department->setText(code);
                                                      }},
                                                     {"Kullanıcı Seç", [this] {
                                                          const QString code = PickWaiter(m_waiters);
                                                          if (!code.isEmpty()) {
                                                              m_waiter->setText(code);
                                                              m_card->setFocus();
                                                          }
                                                      }}}));
    layout->addLayout(
        fwui::TouchButtons::row(this, {{"&Ok", [this] { ok(); }}, {"&Cancel", [this] { cancel(); }}}));

    // A dismissed picker gives a null string, which the buttons above take as no choice.
    PickDepartment = [this](const QList<LoginChoice>& choices) {
        TFDepartSec picker(entries(choices), this);
        return picker.exec() == QDialog::Accepted ? picker.chosenCode() : QString();
    };
    PickWaiter = [this](const QList<LoginChoice>& choices) {
        TFgarsonSec picker(entries(choices), this);
        return picker.exec() == QDialog::Accepted ? picker.chosenCode() : QString();
    };

    // On show: the terminal's departments, every waiter, card and department cleared.
    m_departments = TerminalLogin::departments();
    for (const LoginChoice& d : m_departments)
        m_departmentList->addItem(d.code + " : " + d.name, d.code);
    // Adding the first item makes a combo box select it; -1 undoes that, so no department looks
    // chosen while the field is empty.
    m_departmentList->setCurrentIndex(-1);
    fillWaiters();
    // textEdited fires for typing but not for setText(), so this reloads the waiters as a person
    // edits the code.
    connect(m_department, &QLineEdit::textEdited, this, [this](const QString& code) {
        syncList(m_departmentList, code);
        fillWaiters();
    });
    // textChanged fires for setText() too, which keeps the combo box right when a picker supplies
    // the code.
    connect(m_department, &QLineEdit::textChanged, this,
            [this](const QString& code) { syncList(m_departmentList, code); });
    // activated comes from a user's choice, not from setCurrentIndex() in syncList(), so field and
    // combo box cannot trigger each other in a circle. The waiters are filled here because
    // setText() emits no textEdited.
    connect(m_departmentList, &QComboBox::activated, this, [this](int i) {
        m_department->setText(m_departmentList->itemData(i).toString());
        fillWaiters();
    });
    connect(m_waiter, &QLineEdit::textChanged, this,
            [this](const QString& code) { syncList(m_waiterList, code); });
    connect(m_waiterList, &QComboBox::activated, this, [this](int i) {
        m_waiter->setText(m_waiterList->itemData(i).toString());
        m_card->setFocus();
    });
    // A card reader ends with Enter; the keyboard walks department, waiter, card.
    connect(m_card, &QLineEdit::returnPressed, this, [this] { ok(); });
    setTabOrder(m_department, m_waiter);
    setTabOrder(m_waiter, m_card);
    m_department->setFocus();
    resize(620, 560);
}

void TFTSLogin::syncList(QComboBox* list, const QString& code) {
    // findData() gives -1 for a code not in the list, which shows no selection, so a half-typed
    // code blanks the box. Outer spaces are ignored: " 12 " finds "12".
    list->setCurrentIndex(list->findData(code.trimmed()));
}

void TFTSLogin::fillWaiters() {
    fw::Guarded([&] {
        // Read before the box is cleared, so a failing query leaves the former waiters in place.
        // Refilling selects the first item; the closing syncList() replaces that with the waiter
        // in the field, or with none if the new list lacks that code.
        m_waiters = TerminalLogin::waiters(m_department->text().trimmed());
        m_waiterList->clear();
        for (const LoginChoice& w : m_waiters)
            m_waiterList->addItem(w.code + " : " + w.name, w.code);
        syncList(m_waiterList, m_waiter->text());
    });
}

void TFTSLogin::ok() {
    fw::Guarded([&] {
        using R = TerminalLogin::Result;
        const R result = TerminalLogin::signIn(m_department->text(), m_waiter->text(), m_card->text());
        // `return` skips the status text at the end and `break` reaches it. A missing department
        // or waiter just gets the focus; a rejected card is emptied first, so that the next
        // reading is not appended to it.
        switch (result) {
        case R::Ok:
            accept();
            return;
        case R::NoDepartment:
            m_department->setFocus();
            return;
        case R::NoWaiter:
            m_waiter->setFocus();
            return;
        case R::CardRejected:
            m_card->clear();
            m_card->setFocus();
            break;
        default:
            break;
        }
        m_status->setText(TerminalLogin::message(result));
    });
}

void TFTSLogin::cancel() {
    if (fw::AskYesNo("Program Kapanacaktır ; Emin misiniz ?"))
        reject();
}

bool TFTSLogin::run(QWidget* parent) {
    TFTSLogin login(parent);
    return login.exec() == QDialog::Accepted;
}

} // namespace posui
