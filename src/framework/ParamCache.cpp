/*
 * Keeps parameter values in one hash under the joined section and key, and remembers whether
 * anything was ever put in.
 */
#include "ParamCache.h"

namespace fw {

bool ParamCache::get(const QString& section, const QString& key, QString* value) const {
    auto it = m_entries.constFind(keyOf(section, key));
    if (it == m_entries.constEnd())
        return false;
    *value = it.value();
    return true;
}

void ParamCache::put(const QString& section, const QString& key, const QString& value) {
    m_created = true;
    const QString k = keyOf(section, key);
    // The first value stays: after put "A" and put "B" the entry is still "A", which is why
    // WriteParam() removes it first.
    if (!m_entries.contains(k))
        m_entries.insert(k, value);
}

void ParamCache::remove(const QString& section, const QString& key) {
    m_entries.remove(keyOf(section, key));
}

bool ParamCache::clear() {
    m_entries.clear();
    // The flag is not reset, so later calls return true as well.
    return m_created;
}

} // namespace fw
