/*
 * Reads and writes settings kept in the CONFIG table, in INI files and in Tnm files, filling in
 * the caller's default where a setting is absent. Station parameters are ordinary CONFIG rows
 * whose section carries the computer name, so they take the same path as the others. Reads of
 * CONFIG and of most INI files try the memory cache first, and a CONFIG write drops the cached
 * entry so that the next read fetches the new value. The free functions at the end pass each call
 * to the Parameters object of FSDM.
 */
#include "Parameters.h"

#include "AppContext.h"
#include "Errors.h"
#include "IniFile.h"
#include "InstallFolder.h"
#include "Messages.h"
#include "SqlLiterals.h"
#include "TFSDM.h"
#include "TMorvaneDB.h"

namespace fw {

namespace {
// Passed as the "missing" value to IniFile::read(), so that an absent key can be told from one
// that is present but empty.
const QString kSentinel = QStringLiteral("xyz123");

// Files whose name begins with "DATA" in any case, such as "Database", bypass the cache on reading
// and are read from disk each time.
bool isDataFile(const QString& file) {
    return file.toUpper().startsWith("DATA");
}
} // namespace

QString Parameters::stationSection(const QString& section) {
    // Computer KASA1 and section "Yazici" give "KASA1-Yazici"; editorFilter() builds its prefix
    // with the same "-", so the two must change together.
    return App().ComputerName + "-" + section;
}

QString Parameters::editorFilter(bool stationOnly, QVariantList* values) {
    QString filter = "PROGNAME=?";
    *values << QString(ProgramCode);
    if (stationOnly) {
        QString prefix = App().ComputerName + "-";
        // The backslash is escaped first, otherwise those added for % and _ would be doubled.
        // KASA_1 becomes "KASA\_1-%", where the underscore matches only itself.
        prefix.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
        filter += " AND SECTIONSTR LIKE ? ESCAPE '\\'";
        *values << prefix + "%";
    }
    return filter;
}

QString Parameters::ReadParam(const QString& section, const QString& key, const QString& defaultValue) {
    QString value;
    if (App().ParamCacheOn && m_cache.get(section, key, &value))
        return value;
    try {
        // Should several rows share the section and key, the one with the lowest CONFIGID is used.
        auto q = m_db.exec("SELECT VALUESTR FROM CONFIG WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=? "
                           "ORDER BY CONFIGID",
                           {QString(ProgramCode), section, key});
        if (q.next()) {
            value = q.value(0).toString();
        } else {
            value = defaultValue;
            // Storing the default has its own handler: if the insert fails, the caller still gets
            // the default and the user sees only a status text.
            try {
                m_db.exec("INSERT INTO CONFIG (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)",
                          {QString(ProgramCode), section, key, defaultValue});
            } catch (const DatabaseError& e) {
                SetStatusText("Config tablosuna yazilamadi: " + e.message, 0);
            }
        }
    } catch (const DatabaseError& e) {
        // An unreadable CONFIG gives the default, and nothing is cached, so the
        // next read tries the table again.
        ShowMessage(e.message);
        return defaultValue;
    }
    m_cache.put(section, key, value);
    return value;
}

bool Parameters::WriteParam(const QString& section, const QString& key, const QString& value) {
    bool ok = true;
    try {
        Transaction t(m_db);
        // Deleting before inserting serves new and existing keys alike and leaves one row even
        // where there were duplicates. The commit is reached only when both statements succeeded.
        m_db.exec("DELETE FROM [CONFIG] WHERE PROGNAME=? AND SECTIONSTR=? AND KEYNAME=?",
                  {QString(ProgramCode), section, key});
        m_db.exec("INSERT INTO [CONFIG] (PROGNAME,SECTIONSTR,KEYNAME,VALUESTR) VALUES (?,?,?,?)",
                  {QString(ProgramCode), section, key, value});
        t.commit();
    } catch (const DatabaseError& e) {
        ShowInfo(e.message);
        ok = false;
    }
    // Done after a failed write too, so the next read asks the table what it really holds.
    m_cache.remove(section, key);
    return ok;
}

QString Parameters::ReadStationParam(const QString& section, const QString& key,
                                     const QString& defaultValue) {
    return ReadParam(stationSection(section), key, defaultValue);
}

bool Parameters::WriteStationParam(const QString& section, const QString& key, const QString& value) {
    return WriteParam(stationSection(section), key, value);
}

QString Parameters::ReadIniParam(const QString& file, const QString& sectionIn, const QString& keyIn,
                                 const QString& defaultValue) {
    // An empty section or key is replaced by a fixed name, the same one WriteIniParam() uses, so
    // both reach the same entry.
    const QString section = sectionIn.isEmpty() ? QStringLiteral("XXX") : sectionIn;
    const QString key = keyIn.isEmpty() ? QStringLiteral("XXX") : keyIn;
    QString value;
    if (!isDataFile(file) && App().ParamCacheOn && m_cache.get(section, key, &value))
        return value;
    // `file` becomes part of a path, so a name with a slash or ".." gets the default and no file
    // is opened or written.
    if (!InstallFolder::isSafeName(file))
        return defaultValue;
    IniFile ini(InstallFolder::path(file + ".Ini"));
    value = ini.read(section, key, kSentinel);
    // Only an absent key is filled with the default; a key present with an empty value is returned
    // as empty.
    if (value == kSentinel) {
        value = defaultValue;
        ini.write(section, key, defaultValue);
    }
    if (App().ParamCacheOn && !isDataFile(file))
        m_cache.put(section, key, value);
    return value;
}

void Parameters::WriteIniParam(const QString& file, const QString& section, const QString& key,
                               const QString& value) {
    if (!InstallFolder::isSafeName(file))
        return;
    IniFile ini(InstallFolder::path(file + ".Ini"));
    ini.write(section.isEmpty() ? QStringLiteral("XXX") : section,
              key.isEmpty() ? QStringLiteral("XXX") : key, value);
}

QString Parameters::ReadTnmParam(const QString& name, const QString& sectionIn, const QString& keyIn,
                                 const QString& defaultValue) {
    if (!InstallFolder::isSafeName(name))
        return defaultValue;
    const QString section = sectionIn.isEmpty() ? QStringLiteral("XXX") : sectionIn;
    const QString key = keyIn.isEmpty() ? QStringLiteral("XXX") : keyIn;
    IniFile ini(InstallFolder::path("Tnm/" + name + ".Tnm"));
    QString value = ini.read(section, key);
    // Unlike ReadIniParam(), an empty value counts as missing here and is overwritten with the
    // default. Nothing is cached, so each call goes to the file.
    if (value.isEmpty()) {
        value = defaultValue;
        ini.write(section, key, defaultValue);
    }
    return value;
}

QString ReadParam(const QString& s, const QString& k, const QString& d) {
    return FSDM ? FSDM->params().ReadParam(s, k, d) : d;
}
bool WriteParam(const QString& s, const QString& k, const QString& v) {
    // Without FSDM nothing is written and the result is false, the same as for a failed write.
    return FSDM && FSDM->params().WriteParam(s, k, v);
}
QString ReadStationParam(const QString& s, const QString& k, const QString& d) {
    return FSDM ? FSDM->params().ReadStationParam(s, k, d) : d;
}
bool WriteStationParam(const QString& s, const QString& k, const QString& v) {
    return FSDM && FSDM->params().WriteStationParam(s, k, v);
}
QString ReadIniParam(const QString& f, const QString& s, const QString& k, const QString& d) {
    return FSDM ? FSDM->params().ReadIniParam(f, s, k, d) : d;
}
void WriteIniParam(const QString& f, const QString& s, const QString& k, const QString& v) {
    if (FSDM)
        FSDM->params().WriteIniParam(f, s, k, v);
}
QString ReadDatabaseIni(const QString& s, const QString& k, const QString& d) {
    return ReadIniParam("Database", s, k, d);
}
void WriteDatabaseIni(const QString& s, const QString& k, const QString& v) {
    WriteIniParam("Database", s, k, v);
}
QString ReadTnmParam(const QString& n, const QString& s, const QString& k, const QString& d) {
    return FSDM ? FSDM->params().ReadTnmParam(n, s, k, d) : d;
}

} // namespace fw
