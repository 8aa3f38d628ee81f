#pragma once

#include "ParamCache.h"

#include <QString>
#include <QVariantList>

namespace fw {

class TMorvaneDB;

// Parameters: CONFIG rows of this program, station parameters (the computer
// name in front of the section) and the INI files of the installation, with
// the shared memory cache. A parameter read for the first time is stored with
// the caller's default, so CONFIG fills itself with every setting in use.
class Parameters {
public:
    explicit Parameters(TMorvaneDB& db) : m_db(db) {}

    ParamCache& cache() { return m_cache; }

    QString ReadParam(const QString& section, const QString& key, const QString& defaultValue);
    // False when the value could not be written (the user was told).
    bool WriteParam(const QString& section, const QString& key, const QString& value);
    QString ReadStationParam(const QString& section, const QString& key, const QString& defaultValue);
    bool WriteStationParam(const QString& section, const QString& key, const QString& value);

    QString ReadIniParam(const QString& file, const QString& section, const QString& key,
                         const QString& defaultValue);
    void WriteIniParam(const QString& file, const QString& section, const QString& key, const QString& value);
    QString ReadDatabaseIni(const QString& section, const QString& key, const QString& defaultValue) {
        return ReadIniParam("Database", section, key, defaultValue);
    }
    void WriteDatabaseIni(const QString& section, const QString& key, const QString& value) {
        WriteIniParam("Database", section, key, value);
    }
    QString ReadTnmParam(const QString& name, const QString& section, const QString& key,
                         const QString& defaultValue);

    static QString stationSection(const QString& section);
    // Condition of the configuration editor: this program's rows, or only this
    // terminal's station rows (its name and the "-", so KASA1 never lists KASA10). The program code and
    // the computer name are values for its "?".
    static QString editorFilter(bool stationOnly, QVariantList* values);

private:
    TMorvaneDB& m_db;
    ParamCache m_cache;
};

// The same calls on the process-wide FSDM. Without FSDM they return the default.
QString ReadParam(const QString& section, const QString& key, const QString& defaultValue);
bool WriteParam(const QString& section, const QString& key, const QString& value);
QString ReadStationParam(const QString& section, const QString& key, const QString& defaultValue);
bool WriteStationParam(const QString& section, const QString& key, const QString& value);
QString ReadIniParam(const QString& file, const QString& section, const QString& key,
                     const QString& defaultValue);
void WriteIniParam(const QString& file, const QString& section, const QString& key, const QString& value);
QString ReadDatabaseIni(const QString& section, const QString& key, const QString& defaultValue);
void WriteDatabaseIni(const QString& section, const QString& key, const QString& value);
QString ReadTnmParam(const QString& name, const QString& section, const QString& key,
                     const QString& defaultValue);

} // namespace fw
