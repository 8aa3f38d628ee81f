#include "CheckTemplateFiles.h"

#include "Errors.h"
#include "InstallFolder.h"
#include "NamedPasswords.h"
#include "Parameters.h"

#include <QFile>

namespace pos {

using namespace fw;

const QList<CheckTemplateFiles::Item>& CheckTemplateFiles::items() {
    static const QList<Item> list{{"Adisyon Tasarımı", "Adisyon.Rpf", "Adisyon Cıktısında FR3 Kullan"},
                                  {"Sipariş Tasarımı", "Siparis.Rpf", {}},
                                  {"Fatura Tasarımı", "DVFatura.Rpf", "Fatura Cıktısında FR3 Kullan"},
                                  {"Masaya Bırakılan Adisyon İlk Siparis Tasarımı", "ADSBAS.Rpf", {}},
                                  {"Masaya Bırakılan  Adisyon Ara Siparis Tasarımı", "ADSARA.Rpf", {}},
                                  {"Masaya Bırakılan Adisyon Kapama Tasarımı", "ADSSON.Rpf", {}},
                                  {"Adisyon Hesap Kapama Tasarımı", "AdsHKapat.Rpf", {}}};
    return list;
}

QString CheckTemplateFiles::fileToEdit(const QString& caption) {
    const auto item =
        std::find_if(items().begin(), items().end(), [&](const Item& i) { return i.caption == caption; });
    if (item == items().end() || !AskSystemPassword())
        return {};
    if (!item->bandedSwitch.isEmpty() && ReadParam("Yazdir", item->bandedSwitch, "0") != "0")
        throw ValidationError("FR3 (bantlı) tasarım henüz yok; Yazdir ayarlarında FR3'ü kapatınız.");
    InstallFolder::ensureFolder("Tsr");
    // An existing file is found whatever the case of its name.
    const QString path = InstallFolder::path("Tsr/" + item->file);
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        throw ValidationError(path + " oluşturulamadı: " + file.errorString());
    return path;
}

} // namespace pos
