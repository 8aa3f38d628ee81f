#include "TFXRaporu.h"

#include "Errors.h"
#include "Guarded.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "PosContext.h"
#include "ShowModalForm.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"
#include "TouchWidgets.h"
#include "UserInterface.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace settlementui {

using settlement::XReport;

TFXRaporu::TFXRaporu(const XReport::Options& options, QWidget* parent) : QDialog(parent), m_options(options) {
    setObjectName("TFXRaporu");
    setWindowTitle(fw::Translate("X Raporu"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* actions = bar->addMenu("İşlemler");
    actions->setObjectName("IslemlerMenu");
    auto later = [](QAction* a, const QString& why) {
        a->setEnabled(false);
        a->setToolTip(why);
    };
    later(actions->addAction("X Raporu Ac"), "Metin görüntüleyici yazdırma ile gelir");
    later(actions->addAction("X Raporu Yazdır"), "Yazdırma sonraki adımda");
    QAction* save =
        actions->addAction("Dosyaya kaydet", this, [this] { fw::Guarded([this] { saveToFile(); }); });
    later(actions->addAction("Z Raporu Al"), "Z raporu sonraki adımda");
    actions->addAction("Kapat", this, &QDialog::reject);
    m_reportActions << save;
    layout->setMenuBar(bar);

    MX1 = new QPlainTextEdit(this);
    MX1->setObjectName("MX1");
    MX1->setReadOnly(true);
    MX1->setLineWrapMode(QPlainTextEdit::NoWrap);
    MX1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    MX1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MX1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* old = menu.addAction("Eski Z Raporu");
        old->setEnabled(false); // comes with the Z report
        menu.exec(MX1->viewport()->mapToGlobal(at));
    });
    layout->addWidget(MX1, 1);
    auto* buttons = new QHBoxLayout;
    const QList<std::tuple<QString, QString, std::function<void()>>> list{
        {"BtnXRaporu", "&X Raporu", [this] { build(); }},
        {"BtnYazdir", "&Yazdır", [] {}},
        {"BtnZRaporu", "Z Raporu", [] {}},
        {"BtnKapat", "&Kapat", [this] { reject(); }},
    };
    for (const auto& [name, caption, run] : list) {
        auto* b = fwui::touchButton(name, fw::Translate(caption), this);
        connect(b, &QPushButton::clicked, this, [run] { fw::Guarded(run); });
        buttons->addWidget(b);
    }
    button("BtnYazdir")->setToolTip("Yazdırma sonraki adımda");
    button("BtnZRaporu")->setToolTip("Z raporu sonraki adımda");
    layout->addLayout(buttons);
    resize(420, 700);
    setCommandsEnabled(false);
}

void TFXRaporu::open(bool allDepartments, QWidget* parent) {
    if (allDepartments && !fw::AskPassword("Genel X Raporuna Giriş"))
        return;
    XReport::Options options;
    options.allDepartments = allDepartments;
    options.department = pos::Pos().CurrentDepartment;
    auto q = fw::FSDM->DB.exec("SELECT ADI FROM DEPART WHERE KODU=?", {options.department});
    options.departmentName = q.next() ? q.value(0).toString() : options.department;
    fwui::ShowModalForm(new TFXRaporu(options, parent));
}

QPushButton* TFXRaporu::button(const QString& name) const {
    return findChild<QPushButton*>(name);
}

void TFXRaporu::setCommandsEnabled(bool on) {
    // Printing and the Z wait for their step; saving follows the password.
    for (QAction* a : m_reportActions)
        a->setEnabled(on);
}

void TFXRaporu::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_built) {
        m_built = true;
        fw::Guarded([this] { build(); }); // the report is built when the screen shows
    }
}

void TFXRaporu::build() {
    MX1->clear();
    m_lines.clear();
    setCommandsEnabled(false);
    QString typed;
    if (!fw::CurrentUserInterface().inputQuery("Şifre", "X Raporu Şifresini Giriniz", typed, true))
        return;
    m_options.receiptedOnly = XReport::receiptedOnlyFor(typed); // "Yetkiniz Yok" leaves the commands off
    setCommandsEnabled(true);
    m_lines = XReport::build(m_options);
    MX1->setPlainText(m_lines.join('\n'));
    MX1->moveCursor(QTextCursor::Start);
}

void TFXRaporu::saveToFile() {
    if (m_lines.isEmpty())
        return;
    fw::ShowInfo("Rapor Kaydedildi : " + XReport::save(m_lines, m_options));
}

} // namespace settlementui
