/*
 * Fills a menu handed in by the caller with the definition, account, delivery, report and system
 * entries, each opening its form or report when chosen. One local helper makes all the entries, so
 * that a failing one is caught in one place, and the widget passed in becomes the parent of the
 * forms that take one. Two stretches come from data, the defined forms and this computer's own
 * reports, and are read while the menu is filled; each is guarded by itself, so that a failure
 * there leaves the rest of the menu standing.
 */
#include "MainMenu.h"

#include "AppContext.h"
#include "FormList.h"
#include "FormTabs.h"
#include "Guarded.h"
#include "Messages.h"
#include "NamedPasswords.h"
#include "OpenStdForm.h"
#include "Parameters.h"
#include "PosContext.h"
#include "ReportDefinition.h"
#include "ShowModalForm.h"
#include "TFCalls.h"
#include "TFConfig.h"
#include "TFDM.h"
#include "TFDoviz.h"
#include "TFFormList.h"
#include "TFGeneric.h"
#include "TFINDTANIM.h"
#include "TFIndSor.h"
#include "TFKurGir.h"
#include "TFLog.h"
#include "TFMain.h"
#include "TFMustC.h"
#include "TFRaporM.h"
#include "TFRestMasa.h"
#include "TFRestRezerv.h"
#include "TFSIPDAGITIM.h"
#include "TFTAdisyonL.h"
#include "TFTableEdit.h"
#include "TFUser.h"
#include "TFXRaporu.h"
#include "UserReportMenu.h"

#include <QMenu>

namespace posui {

// Entries appear in the order of the calls, but a submenu can still grow later: "Restoran ve
// Masalar" is added after the accounts and delivery menus and yet ends up last in "Tanımlar".
void MainMenu::fill(QMenu* menu, QWidget* parent) {
    // The callable is copied into the action because it runs long after this call has returned.
    // With `parent` as the connection's context, an entry can no longer fire once that widget is
    // destroyed. The guard is needed since an exception must not travel through Qt's event loop.
    auto add = [parent](QMenu* to, const QString& caption, const QString& name, std::function<void()> run) {
        QAction* a = to->addAction(caption, parent, [run] { fw::Guarded(run); });
        // The object name lets code find an action whatever its caption says.
        a->setObjectName(name);
    };
    QMenu* definitions = menu->addMenu("Tanımlar");
    definitions->setObjectName("TanimlarMenu");
    fw::Guarded([&] {
        for (const auto& [name, caption] : forms::FormList::all())
            add(definitions, caption, "mi" + name,
                [name, parent] { formsui::OpenFormByName(name, 0, parent); });
    });
    definitions->addSeparator();
    add(definitions, "İndirim Tablosu Kullan", "miIndTanim",
        [parent] { settlementui::TFINDTANIM::open(parent); });
    add(definitions, "İsimden Uye İndirim Bul", "miIndSor",
        [parent] { settlementui::TFIndSor::run(pos::FDM, parent); });
    add(definitions, "Döviz Tanımları", "miDoviz",
        [parent] { formsui::OpenStdForm<settlementui::TFDoviz>(0, false, {}, {}, parent); });
    add(definitions, "Günlük Kur Girişi", "miKurGir", [parent] {
        formsui::OpenStdForm<settlementui::TFKurGir>(0, false, {}, {}, parent);
        // The main screen's rates are read again once the rate entry closes.
        formsui::FormTabs* tabs = formsui::FormTabs::current();
        if (QWidget* open = tabs ? tabs->form("FKurGir") : nullptr)
            QObject::connect(open, &QObject::destroyed, [] { fw::Guarded([] { pos::Pos().readRates(); }); });
        else
            pos::Pos().readRates();
    });

    // The accounts menu shows unless the station's parameter holds something other than "1", which
    // is also the default.
    if (fw::ReadStationParam("Menu", "Cari Hesaplar Menusu Gözüksün", "1") == "1") {
        using settlementui::TFMustC;
        QMenu* accounts = menu->addMenu("Cari Hesaplar");
        accounts->setObjectName("CariMenu");
        add(accounts, "Tüm Cari Kartlar", "miTumCari",
            [parent] { TFMustC::open(TFMustC::Cards::All, parent); });
        add(accounts, "Kart Satış", "miKartSatis", [parent] { TFMustC::open(TFMustC::Cards::New, parent); });
        add(accounts, "Aktif Cari Kartlar", "miAktifCari",
            [parent] { TFMustC::open(TFMustC::Cards::Active, parent); });
        add(accounts, "Eski Cari Kartlar", "miEskiCari",
            [parent] { TFMustC::open(TFMustC::Cards::Returned, parent); });
        add(accounts, "Cari Borç Alacak Listesi", "miCariBA", [] { output::ReportDefinition::run("DVCariBA.RPR"); });
    }

    // The delivery entries call methods of the main screen, so with any other parent the cast
    // gives null and they are left out.
    if (auto* main = qobject_cast<TFMain*>(parent)) {
        QMenu* delivery = menu->addMenu("Paket İşlemleri");
        delivery->setObjectName("PaketMenu");
        add(delivery, "Paket Siparişi Al", "miPaketSiparis", [main] { main->deliveryOrder(); });
        add(delivery, "Paket Dağıtımları Yap", "miPaketDagitim",
            [parent] { settlementui::TFSIPDAGITIM::open(parent); });
        // Goes into the top menu itself, beside the delivery submenu and not inside it.
        add(menu, "Caller ID ", "miCallerId",
            [main] { settlementui::TFCalls::open(main->callerId(), main); });
    }

    add(definitions, "Restoran ve Masalar", "miRestMasa",
        [parent] { settlementui::TFRestMasa(parent).exec(); });
    add(menu, "Rezervasyonlar", "miRezervasyon", [parent] { settlementui::TFRestRezerv::open(parent); });

    QMenu* reports = menu->addMenu("Raporlar");
    reports->setObjectName("RaporlarMenu");
    add(reports, "XRaporu", "miXRaporu", [parent] { settlementui::TFXRaporu::open(false, parent); });
    add(reports, "Genel X Raporu", "miGenelXRaporu",
        [parent] { settlementui::TFXRaporu::open(true, parent); });
    add(reports, "Eski X Raporları", "miEskiXRaporlari",
        [parent] { settlementui::TFXRaporu::openSaved(parent); });
    add(reports, "Genel İşlem Raporu", "miGenelIslem", [] { output::ReportDefinition::run("DVXRap.RPR"); });
    add(reports, "Adisyon Arşivi", "miAdisyonArsivi", [parent] { settlementui::TFTAdisyonL::open(parent); });

    // This computer's own reports, read from its menu file each time the menu opens.
    QMenu* own = menu->addMenu("Kullanıcı Tanımlı Raporlar");
    own->setObjectName("miKullaniciRaporlari");
    add(own, "Rapor Menüsü Oluştur", "miRaporMenusu", [parent] { outputui::TFRaporM(parent).exec(); });
    own->addSeparator();
    fw::Guarded([&] {
        // `item` is copied into the action, as the list it comes from is gone before the entry can
        // be chosen.
        for (const output::UserReportMenu::Item& item : output::UserReportMenu::items()) {
            add(own, item.caption, item.name, [item, parent] {
                // The callback lets the report code open a form for a caption without knowing the
                // form classes.
                output::UserReportMenu::run(item, [parent](const QString& caption) {
                    formsui::OpenStdForm(
                        [caption](QWidget* p) { return new formsui::TFGeneric(caption, p); }, 0, false, {}, {},
                        parent);
                });
            });
            // The helper returns nothing, so the new action is picked up as the menu's last one;
            // this has to follow its `add` directly.
            own->actions().last()->setToolTip(item.hint);
        }
    });

    QMenu* system = menu->addMenu("Sistem");
    system->setObjectName("SistemMenu");
    add(system, "Çalışma Paremetreleri", "miParametreler",
        [parent] { formsui::TFConfig::open(false, parent); });
    add(system, "Terminal Özellikleri", "miTerminal", [parent] { formsui::TFConfig::open(true, parent); });
    add(system, "Log Listesi", "miLog",
        [parent] { formsui::OpenStdForm<formsui::TFLog>(0, false, {}, {}, parent); });
    add(system, "Form Listesi", "miFormListesi",
        [parent] { formsui::OpenStdForm<formsui::TFFormList>(0, true, {}, {}, parent); });
    add(system, "Genel Form", "miGenelForm", [parent] {
        QString caption;
        // Cancelling or a caption of blanks opens nothing; otherwise the caption is used without
        // its outer blanks.
        if (fw::InputQuery("Generic Form", "Form Başlığı", caption) && !caption.trimmed().isEmpty())
            formsui::OpenStdForm(
                [caption](QWidget* p) { return new formsui::TFGeneric(caption.trimmed(), p); }, 0, false, {},
                {}, parent);
    });
    add(system, "Tablo Düzenle", "miTabloDuzenle", [parent] { formsui::TFTableEdit::open(parent); });
    add(system, "Kullanıcı Tanımları", "miKullanici",
        [parent] { fwui::ShowModalForm(new formsui::TFUser(parent)); });
}

} // namespace posui
