#pragma once

#include <QString>
#include <QStringList>

namespace fw {

// The INI files of the installation (Database.Ini, Date.Ini, Tnm files, logs).
// UTF-8 text in the usual [section] / key=value layout; sections and keys are
// kept exactly as written (blanks, Turkish letters) and matched without regard
// to case, as the Windows profile functions did. Every write is flushed to disk
// at once by replacing the whole file.
class IniFile {
public:
    explicit IniFile(QString fileName);

    const QString& fileName() const { return m_fileName; }

    // The value, or `missing` when the section or key is absent.
    QString read(const QString& section, const QString& key, const QString& missing = {}) const;
    bool contains(const QString& section, const QString& key) const;
    QStringList keys(const QString& section) const;

    // Writes the key and saves the file; false when the file cannot be written.
    bool write(const QString& section, const QString& key, const QString& value);
    // Reads the file again (it may have been edited since: a design file opened in the text editor).
    void reload() { load(); }
    // Drops a whole section and saves the file (a list of columns written again in a new order).
    bool removeSection(const QString& section);

private:
    void load();
    bool save() const;
    int findSection(const QString& section) const;
    int findKey(int sectionLine, const QString& key) const;

    QString m_fileName;
    QStringList m_lines;
};

} // namespace fw
