/*
 * Sets up, once per process, the surroundings the fuzz targets run in, and cuts raw input into
 * text fields. The constructor goes in order of need: application object, user interface and
 * program folder, then the database file, its schema and defaults, and last the sample table.
 */
#include "FuzzInstallation.h"

#include "AppContext.h"
#include "FrameworkTables.h"
#include "Messages.h"
#include "Queries.h"
#include "SchemaSteps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace fuzz {

FuzzInstallation& FuzzInstallation::get() {
    static FuzzInstallation installation;
    return installation;
}

FuzzInstallation::FuzzInstallation() {
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both
        // must outlive this constructor.
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv); // lives as long as the run
    }
    ui.setStandingAnswer(true);
    fw::SetUserInterface(&ui);
    fw::App().ProgramFolder = m_dir.path();
    fw::registerFrameworkTables();
    QDir(m_dir.path()).mkpath("DB");
    // Opening for writing creates an empty file, which SQLite accepts as a new database.
    QFile db(m_dir.filePath("DB/FUZZ.db"));
    db.open(QIODevice::WriteOnly);
    db.close();
    m_fsdm = std::make_unique<fw::TFSDM>(QStringList{"FUZZ.db"});
    fw::SchemaSteps::install(m_fsdm->DB);
    fw::writeFrameworkDefaults(m_fsdm->DB);
    m_fsdm->DataModuleCreate();
    fw::RunSQL("CREATE TABLE FUZZ (AD VARCHAR(20), ADET INTEGER, TUTAR DOUBLE PRECISION, TARIH DATE)");
    fw::RunSQL("INSERT INTO FUZZ VALUES ('Rakı',2,100.5,'2026-12-13'),('Köfte',1,120,'2026-12-13'),"
               "('Künefe',3,-7.25,NULL)");
    ui.clear();
}

QStringList split(const uint8_t* data, size_t size, int parts) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList out;
    qsizetype from = 0;
    // With parts 2, "a\nb\nc" gives "a" and "b\nc"; input without a newline gives a single text.
    while (out.size() < parts - 1) {
        const qsizetype at = text.indexOf('\n', from);
        if (at < 0)
            break;
        out << text.mid(from, at - from);
        from = at + 1;
    }
    out << text.mid(from);
    return out;
}

} // namespace fuzz
