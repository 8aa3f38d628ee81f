// The text report engine: any template (its printer commands, placeholders, bands, groups and totals) filled
// from a header and a detail dataset. An embedded query's marker is taken out: the statement a template
// carries is the administrator's own, and it would change the fuzzing run's database.
#include "FuzzInstallation.h"
#include "TDDSet.h"
#include "TemplateEngine.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::FuzzInstallation& f = fuzz::FuzzInstallation::get();
    static fw::TDDSet* rows = [] {
        auto* set = new fw::TDDSet;
        set->CommandText = "SELECT AD, ADET, TUTAR, TARIH FROM FUZZ ORDER BY AD";
        set->open();
        return set;
    }();
    QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    text.replace(">>>>>>>>>", ">>>>>>>> ");
    QDir(f.home()).mkpath("Tsr");
    for (const char* name : {"FUZZ.LST", "FUZZ.RPF"}) {
        QFile file(f.home() + "/Tsr/" + name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(text);
        file.close();
        rows->first();
        QStringList lines;
        QString error;
        output::TemplateEngine(name, rows, rows).run(&lines, &error);
    }
    f.ui.clear();
    return 0;
}
