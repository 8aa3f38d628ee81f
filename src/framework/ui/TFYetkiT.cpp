#include "TFYetkiT.h"

#include "DataSetModel.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "ShowModalForm.h"
#include "TFUser.h"
#include "UserAdmin.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace fwui {

TFYetkiT::TFYetkiT(const QString& formCaption, QWidget* parent) : QDialog(parent), m_form(formCaption) {
    setWindowTitle("Yetki Tanımlama");
    resize(1000, 600);
    tRights.eTableName = "USERD";
    tRights.eFilter = "FORM=? OR FORM=?";
    tRights.Params = {formCaption, formCaption + " Menu"};
    tRights.eOrder = "KODU,FORM";
    tRights.OnNewRecord = [this](fw::TDDSet& d) { d.setValue("FORM", m_form); };
    tRights.open();

    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(formCaption + " Yetkileri", this);
    QFont font = header->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    header->setFont(font);
    layout->addWidget(header);
    QList<DataSetModel::Column> columns{{"KODU", "Grup / Kullanıcı"}, {"FORM", "Form", true}};
    for (const QString& r : fw::UserAdmin::rightColumns())
        columns.append({r, r.left(1) + r.mid(1).toLower()});
    m_model = new DataSetModel(&tRights, columns, this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& caption, std::function<void()> action) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumHeight(48);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
    };
    add("Grupları Ekle", [this] { addGroups(false); });
    add("Kullanıcıya Tüm Yetkileri Ver", [this] { grantRow(true); });
    add("Kullanıcıdan Tüm Yetkileri Al", [this] { grantRow(false); });
    add("Kullanıcı Tanımları Formu", [this] { ShowModalForm(new TFUser(this)); });
    layout->addLayout(buttons);
}

bool TFYetkiT::open(const QString& formCaption, QWidget* parent) {
    if (!fw::AskSystemPassword())
        return false;
    TFYetkiT dialog(formCaption, parent);
    dialog.exec();
    return true;
}

void TFYetkiT::reload() {
    tRights.reopen();
    m_model->refresh();
}

void TFYetkiT::addGroups(bool users) {
    if (!fw::AskYesNo(users ? "Listede Olmayan Kullanıcılar Eklenecektir; Emin misiniz ?"
                            : "Listede Olmayan Gruplar Eklenecektir; Emin misiniz ?"))
        return;
    fw::UserAdmin::addForForm(m_form, users);
    reload();
}

void TFYetkiT::grantRow(bool granted) {
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid()) {
        fw::ShowError(granted ? "Önce Grup ve Kullanıcıları Ekleyiniz..."
                              : "Önce Grup ve Kullaıcıları Ekleyiniz...");
        return;
    }
    fw::UserAdmin::setAllRights(tRights.valueAt(at.row(), "KODU").toString(),
                                tRights.valueAt(at.row(), "FORM").toString(), granted);
    reload();
    m_grid->setCurrentIndex(m_model->index(at.row(), 0));
}

} // namespace fwui
