#pragma once

#include <QHash>
#include <QString>

namespace fw {

// Memory copy of parameters read from CONFIG and from INI files, keyed by
// section + " " + key. An entry is only inserted when absent; a changed value
// reaches the cache after its entry was removed.
class ParamCache {
public:
    static QString keyOf(const QString& section, const QString& key) { return section + " " + key; }

    bool get(const QString& section, const QString& key, QString* value) const;
    void put(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);
    bool clear(); // false when the cache was never used
    int size() const { return int(m_entries.size()); }

private:
    QHash<QString, QString> m_entries;
    bool m_created = false;
};

} // namespace fw
