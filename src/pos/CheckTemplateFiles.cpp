/*
 * Maps the captions of the template menu to the files they edit. bandedDesign() names the banded
 * design when its switch is on, and fileToEdit() gives the path of the text template, creating the
 * file if needed. Both look the caption up in items().
 */
#include "CheckTemplateFiles.h"

#include "CodePage.h"
#include "Errors.h"
#include "InstallFolder.h"
#include "NamedPasswords.h"
#include "Parameters.h"

#include <QFileInfo>
#include <QSaveFile>

namespace pos {

using namespace fw;

// The caption is the lookup key and is compared exactly, spaces included, so a menu text must
// match its entry here character for character.
const QList<CheckTemplateFiles::Item>& CheckTemplateFiles::items() {
    static const QList<Item> list{{"Adisyon Tasarımı", "Adisyon.Rpf", "Adisyon Cıktısında FR3 Kullan", "ADISYON.FR3"},
                                  {"Sipariş Tasarımı", "Siparis.Rpf", {}, {}},
                                  {"Fatura Tasarımı", "DVFatura.Rpf", "Fatura Cıktısında FR3 Kullan", "DVFatura.FR3"},
                                  {"Masaya Bırakılan Adisyon İlk Siparis Tasarımı", "ADSBAS.Rpf", {}, {}},
                                  {"Masaya Bırakılan  Adisyon Ara Siparis Tasarımı", "ADSARA.Rpf", {}, {}},
                                  {"Masaya Bırakılan Adisyon Kapama Tasarımı", "ADSSON.Rpf", {}, {}},
                                  {"Adisyon Hesap Kapama Tasarımı", "AdsHKapat.Rpf", {}, {}}};
    return list;
}

QString CheckTemplateFiles::bandedDesign(const QString& caption) {
    const auto item =
        std::find_if(items().begin(), items().end(), [&](const Item& i) { return i.caption == caption; });
    // Any value other than "0" turns the banded design on; an unset switch counts as off.
    if (item == items().end() || item->bandedSwitch.isEmpty() ||
        ReadParam("Yazdir", item->bandedSwitch, "0") == "0")
        return {};
    return item->bandedDesign;
}

QString CheckTemplateFiles::fileToEdit(const QString& caption) {
    const auto item =
        std::find_if(items().begin(), items().end(), [&](const Item& i) { return i.caption == caption; });
    // An unknown caption returns empty before the password is asked, so the caller sees the same
    // result as for a refusal.
    if (item == items().end() || !AskSystemPassword())
        return {};
    InstallFolder::ensureFolder("Tsr");
    // An existing file is found whatever the case of its name.
    const QString path = InstallFolder::path("Tsr/" + item->file);
    if (QFileInfo::exists(path))
        return path;
    // A new template starts as a small slip, never empty: an empty one would print nothing and
    // still count as printed.
    const QString starter = "<027064>\r\n"
                            " Masa: [MASANO ]  Garson: [GADI          ]\r\n"
                            " Tarih: [BUGUN   ]     Saat: [>BUSAAT ]\r\n"
                            "{[URUNADI             ] [>ADET] [$TUTAR  ]}\r\n"
                            "                      TOPLAM: [$TOPLAM   ]\r\n"
                            "<027100005><029086000>\r\n";
    QByteArray bytes;
    // QSaveFile puts the file in place at commit(), so a failed write leaves no partial template
    // that the existence test above would accept next time.
    QSaveFile file(path);
    if (!CodePage::encode(starter, "CP1254", &bytes) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw ValidationError(path + " oluşturulamadı: " + file.errorString());
    return path;
}

} // namespace pos
