/*
 * Keeps an INI file as a list of raw lines and searches that list on every access, so comments,
 * blank lines and order survive a write. Reads use the lines loaded last, at construction or by a
 * change; write and removeSection load again first, then save the whole file. Section and key
 * names are compared without regard to case, and the first match counts.
 */
#include "IniFile.h"

#include "CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

namespace fw {

namespace {

// Blanks are cut outside and inside the brackets, so " [ Liste ] " names the section "Liste".
bool isSectionLine(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('[') || !t.endsWith(']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool keyOf(const QString& line, QString* key, QString* value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('['))
        return false;
    // Only the first "=" separates: "a = b=c" gives key "a" and value "b=c". A key therefore
    // cannot contain "=" itself.
    const int eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

QString flat(QString text) {
    // A value is one line; line breaks inside it would start a new key.
    text.replace("\r\n", " ");
    text.replace('\r', ' ');
    text.replace('\n', ' ');
    return text;
}

} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {
    load();
}

void IniFile::load() {
    m_lines.clear();
    QFile f(m_fileName);
    // A file that cannot be opened leaves no lines, so reads return their default and a first
    // write can create the file.
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Files brought from older installations are in Windows-1254: read as UTF-8
    // only when they are valid UTF-8.
    const QByteArray bytes = f.readAll();
    // Stateless makes a sequence cut off at the end of the bytes count as an error too, instead of
    // waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError() && !CodePage::decode(bytes, "CP1254", &text))
        text = QString::fromLatin1(bytes);
    // A byte order mark left in place would keep the first line from being recognised as a
    // section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace("\r\n", "\n");
    m_lines = text.split('\n');
    // The final line break yields an empty last element. Without removing it, save(), which adds a
    // line break, would lengthen the file by a blank line each time.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

int IniFile::findSection(const QString& section) const {
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (isSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::findKey(int sectionLine, const QString& key) const {
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        // The next section ends the search, so equal keys in different sections stay apart.
        if (isSectionLine(m_lines[i]))
            break;
        QString k;
        if (keyOf(m_lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString IniFile::read(const QString& section, const QString& key, const QString& missing) const {
    const int s = findSection(section);
    if (s < 0)
        return missing;
    const int k = findKey(s, key);
    if (k < 0)
        return missing;
    QString name, value;
    keyOf(m_lines[k], &name, &value);
    return value;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    const int s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QStringList IniFile::keys(const QString& section) const {
    QStringList result;
    const int s = findSection(section);
    if (s < 0)
        return result;
    for (int i = s + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i) {
        QString k;
        if (keyOf(m_lines[i], &k, nullptr))
            result << k;
    }
    return result;
}

bool IniFile::write(const QString& section, const QString& key, const QString& value) {
    // Another process may have written the file since we read it.
    load();
    const QString line = flat(key) + "=" + flat(value);
    int s = findSection(section);
    if (s < 0) {
        // Puts a blank line before the new section unless the file is empty or already ends with
        // one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << "[" + section + "]" << line;
    } else {
        const int k = findKey(s, key);
        if (k >= 0) {
            m_lines[k] = line;
        } else {
            int end = s + 1;
            while (end < m_lines.size() && !isSectionLine(m_lines[end]))
                ++end;
            // Steps back over blank lines so the new key joins its section. With "[A]", "x=1", "",
            // "[B]", end goes from 3 to 2 and the key lands right after "x=1".
            while (end > s + 1 && m_lines[end - 1].trimmed().isEmpty())
                --end;
            m_lines.insert(end, line);
        }
    }
    return save();
}

bool IniFile::removeSection(const QString& section) {
    load();
    const int s = findSection(section);
    // A missing section is already the wanted result, so this succeeds without touching the file.
    if (s < 0)
        return true;
    int end = s + 1;
    while (end < m_lines.size() && !isSectionLine(m_lines[end]))
        ++end;
    m_lines.erase(m_lines.begin() + s, m_lines.begin() + end);
    return save();
}

bool IniFile::save() const {
    // QSaveFile does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The text is saved as UTF-8 whatever encoding was read, so a Windows-1254 file is converted
    // by its first change.
    f.write((m_lines.join('\n') + '\n').toUtf8());
    // The old file is replaced only here; a failed write makes commit() return false and leaves
    // the old content in place.
    return f.commit();
}

} // namespace fw
