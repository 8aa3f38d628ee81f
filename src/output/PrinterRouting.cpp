#include "PrinterRouting.h"

#include "Parameters.h"

namespace output {

QString PrinterRouting::key(const QString& department, Purpose purpose) {
    switch (purpose) {
    case Purpose::Check:
        return department + " Nolu Departman Adisyon Yazıcısı";
    case Purpose::Invoice:
        return department + " Nolu Departman Fatura Yazıcısı";
    case Purpose::RollCheck:
        return department + " Nolu Departman Rulo Adisyon Yazıcısı";
    default:
        return department + " Nolu Departman " + QString::number(int(purpose) - int(Purpose::Group1) + 1) +
               ".GrupYazicisi";
    }
}

QString PrinterRouting::PrinterFor(const QString& department, Purpose purpose) {
    return fw::ReadParam("Yazici Ayarlari", key(department, purpose), "");
}

} // namespace output
